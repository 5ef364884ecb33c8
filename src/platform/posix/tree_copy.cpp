// What a copy of a whole folder tree asks of the disk beyond copying files: its folders'
// entries as they are, no link followed; its links made again as links; and its folders given
// their sources' permissions and times once their contents are in.
#include "platform/native_file_system.h"

#include "folder_entries.h"
#include "folder_reader.h"
#include "native_path.h"
#include "temporary_names.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(CopySide side, int error = errno)
{
    throw CopyError(side, error);
}

// The link's own text, whatever its length.
QByteArray linkText(const QByteArray& path)
{
    QByteArray text(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::readlink(path.constData(), text.data(), size_t(text.size()));
        if (got < 0)
            fail(CopySide::Source);
        if (got < text.size())
            return text.left(got);
        text.resize(text.size() * 2);
    }
}

} // namespace

TreeEntries NativeFileSystem::treeEntries(const QString& folder) const
{
    FolderReader reader(nativePathOrThrow(folder).constData());
    if (!reader.isOpen())
        throwErrno();
    TreeEntries entries;
    while (const dirent64* entry = reader.next()) {
        if (isDots(entry->d_name))
            continue;
        unsigned char type = entry->d_type;
        struct stat own{};
        if (type == DT_UNKNOWN && ::fstatat(reader.fd(), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISDIR(own.st_mode) ? DT_DIR : S_ISLNK(own.st_mode) ? DT_LNK : DT_REG;
        QStringList& kind = type == DT_DIR ? entries.folders : type == DT_LNK ? entries.links : entries.files;
        kind.append(nameFromNative(entry->d_name));
    }
    if (errno != 0)
        throwErrno();
    return entries;
}

// A link is made in one step: under its own name when nothing may be replaced (the system
// refuses a name that is taken), else under a temporary name first and then renamed over
// what stands there.
bool NativeFileSystem::copyLink(const QString& source, const QString& folder, const QString& name,
                                bool replace)
{
    const auto from = nativePath(source);
    const auto into = nativePath(folder);
    const auto called = bytesFromName(name);
    if (!from || !into || !called || called->isEmpty() || called->contains('/'))
        fail(CopySide::Target, EINVAL);
    const QByteArray text = linkText(*from);
    const Descriptor at(::open(into->constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at.isOpen())
        fail(CopySide::Target);
    if (!replace) {
        if (::symlinkat(text.constData(), at.get(), called->constData()) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        fail(CopySide::Target);
    }
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const QByteArray temporary = temporaryCopyName();
        if (::symlinkat(text.constData(), at.get(), temporary.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            fail(CopySide::Target);
        }
        if (::renameat(at.get(), temporary.constData(), at.get(), called->constData()) == 0)
            return true;
        const int error = errno;
        ::unlinkat(at.get(), temporary.constData(), 0);
        fail(CopySide::Target, error);
    }
    fail(CopySide::Target, EEXIST);
}

void NativeFileSystem::setFolderStamp(const QString& path, const FileStamp& stamp)
{
    const QByteArray native = nativePathOrThrow(path);
    constexpr qint64 kSecondNs = 1'000'000'000;
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {time_t(stamp.modifiedNs / kSecondNs), long(stamp.modifiedNs % kSecondNs)}};
    if (::chmod(native.constData(), mode_t(stamp.permissions & 07777)) != 0
        || ::utimensat(AT_FDCWD, native.constData(), times, 0) != 0)
        throwErrno();
}
