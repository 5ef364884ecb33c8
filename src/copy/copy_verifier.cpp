#include "copy_verifier.h"

#include "core/copy_files.h"

#include <cerrno>

namespace {

struct Stopped
{};

// What stands at the copy's name now; a copy gone from its name is one the disk does not hold.
std::unique_ptr<CopyReadBack> openCopy(CopyOpening& fileSystem, const MadeCopy& copy)
{
    try {
        return fileSystem.readBack(copy.folder, copy.name);
    } catch (const CopyError& error) {
        if (error.error() == ENOENT)
            throw CopyError::copyDiffers();
        throw;
    }
}

// Throws CopyError::copyDiffers() when what the disk gives at the copy's name is not the copy
// that was made or not what its source held.
void compare(CopyOpening& fileSystem, const MadeCopy& copy, const std::function<void(qint64)>& read,
             const std::function<bool()>& stopping)
{
    const std::unique_ptr<CopyReadBack> back = openCopy(fileSystem, copy);
    if (back->identity() != copy.file)
        throw CopyError::copyDiffers();
    ContentHash hash;
    qint64 at = 0;
    for (QByteArrayView piece = back->next(); !piece.isEmpty(); piece = back->next()) {
        if (stopping())
            throw Stopped();
        hash.add(at, piece.data(), piece.size());
        at += piece.size();
        read(piece.size());
    }
    if (hash.digest(at) != copy.digest)
        throw CopyError::copyDiffers();
}

// A new copy that failed is removed, as if it had never been made; a copy that replaced a
// file is all that is left of that file, so it stays.
TransferOutcome wanting(CopyOpening& fileSystem, const MadeCopy& copy, const CopyError& error)
{
    if (!copy.replaced) {
        try {
            fileSystem.removeCopy(copy.folder, copy.name, copy.file);
            return {copy.id, TransferOutcome::Result::Failed, error.reason()};
        } catch (const CopyError&) {
        }
    }
    return {copy.id, TransferOutcome::Result::Damaged, error.reason()};
}

} // namespace

QList<TransferOutcome> verifyMadeCopies(CopyOpening& fileSystem, const QList<MadeCopy>& copies,
                                        const std::function<void(qint64 bytes)>& read,
                                        const std::function<bool()>& stopping)
{
    QList<TransferOutcome> found;
    for (const MadeCopy& copy : copies) {
        try {
            compare(fileSystem, copy, read, stopping);
        } catch (const CopyError& error) {
            found.append(wanting(fileSystem, copy, error));
        } catch (const Stopped&) {
            break;
        }
    }
    return found;
}
