#include "copy_verifier.h"

#include "core/copy_files.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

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

// Two copies of a disk are read back at once: while one reader waits for the disk, the other
// hashes what it got, and the disk always has a request to work on.
QList<TransferOutcome> verifyMadeCopies(CopyOpening& fileSystem, const QList<MadeCopy>& copies,
                                        const std::function<void(qint64 bytes)>& read,
                                        const std::function<bool()>& stopping)
{
    std::atomic<qsizetype> next{0};
    std::atomic<bool> stopped{false};
    std::mutex foundMutex;
    QList<TransferOutcome> found;
    const auto readBack = [&] {
        for (qsizetype i = next++; i < copies.size() && !stopped; i = next++) {
            try {
                compare(fileSystem, copies[i], read, stopping);
            } catch (const CopyError& error) {
                const TransferOutcome outcome = wanting(fileSystem, copies[i], error);
                const std::lock_guard lock(foundMutex);
                found.append(outcome);
            } catch (const Stopped&) {
                stopped = true;
            }
        }
    };
    std::thread second;
    if (copies.size() > 1)
        second = std::thread(readBack);
    readBack();
    if (second.joinable())
        second.join();
    return found;
}
