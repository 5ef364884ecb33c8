#include "copy_target.h"

#include "access_list.h"
#include "copy_read_back.h"
#include "copy_source.h"
#include "temporary_names.h"

#include "core/name_bytes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// While a copy is written, nobody but its owner may open it.
constexpr mode_t kWritingMode = 0600;
// How much of a copy is written before the disk is asked to start taking it.
constexpr qint64 kWritebackStep = qint64(8) << 20;

[[noreturn]] void failTarget(int error = errno)
{
    throw CopyError(CopySide::Target, error);
}

// Errors after which the kernel cannot share or copy between these two files, while plain
// reading and writing still can. An I/O error of a kernel copy cannot say which file failed;
// reading and writing will tell.
bool kernelCannot(int error)
{
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL
           || error == ENOTTY || error == EBADF || error == EIO;
}

PosixCopySource* posixSource(CopySource& source)
{
    return dynamic_cast<PosixCopySource*>(&source);
}

// The permission bits new files lose; std::nullopt when the system does not say.
std::optional<mode_t> readCreationMask()
{
    FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return std::nullopt;
    std::optional<mode_t> mask;
    char line[256];
    unsigned int value = 0;
    while (!mask && std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "Umask: %o", &value) == 1)
            mask = mode_t(value);
    }
    std::fclose(status);
    return mask;
}

// A file without a name can be opened by nobody, so it may as well be made with the
// permissions its copy ends with, sparing a change of them per copy; where the creation
// mask or an inherited access list would alter them, it is made for its owner alone.
mode_t unnamedFileMode(const CopySource& source, bool inheritsAccessList)
{
    static const std::optional<mode_t> mask = readCreationMask();
    const auto* from = dynamic_cast<const PosixCopySource*>(&source);
    if (!from || inheritsAccessList || !mask)
        return kWritingMode;
    const mode_t wanted = from->status().st_mode & 0777;
    return (wanted & ~*mask) == wanted ? wanted : kWritingMode;
}

// The owner of a folder removed during the run may still write into it through its open
// descriptor, only to find nothing can be named there.
bool folderRemoved(int folder)
{
    struct stat st{};
    return ::fstat(folder, &st) == 0 && st.st_nlink == 0;
}

[[noreturn]] void failIn(int folder, int error = errno)
{
    if (folderRemoved(folder))
        throw CopyError::folderRemoved();
    failTarget(error);
}

// An immutable or append-only file refuses every change, a rename over it included.
bool isLocked(int folder, const char* name)
{
    const Descriptor file(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    int flags = 0;
    return file.isOpen() && ::ioctl(file.get(), FS_IOC_GETFLAGS, &flags) == 0
           && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

[[noreturn]] void failPlacing(int folder, const char* name, int error = errno)
{
    if (error == EPERM && isLocked(folder, name))
        throw CopyError::targetLocked();
    failIn(folder, error);
}

// In a folder only owners may remove from, a file of another user may be replaced by the
// folder's owner and by the superuser alone.
bool mayReplaceIn(const struct stat& folder, const struct stat& target)
{
    const uid_t user = ::geteuid();
    return !(folder.st_mode & S_ISVTX) || user == 0 || user == target.st_uid ||
           user == folder.st_uid;
}

} // namespace

// The same calls the copy makes meet the same refusals: opening the folder, writing into it,
// and replacing what stands at the name.
std::optional<CopyError> foreseePosixCopy(const QByteArray& folder, const QByteArray& name,
                                          bool replace)
{
    const Descriptor opened(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat folderStatus{};
    if (!opened.isOpen() || ::fstat(opened.get(), &folderStatus) != 0)
        return CopyError(CopySide::Target, errno);
    if (::faccessat(opened.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return CopyError(CopySide::Target, errno);
    struct stat target{};
    if (!replace || ::fstatat(opened.get(), name.constData(), &target, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (S_ISDIR(target.st_mode))
        return CopyError(CopySide::Target, EISDIR);
    if (!mayReplaceIn(folderStatus, target))
        return CopyError(CopySide::Target, EPERM);
    if (isLocked(opened.get(), name.constData()))
        return CopyError::targetLocked();
    return std::nullopt;
}

PosixCopyFolder::PosixCopyFolder(const QByteArray& path)
{
    // A folder that may not be read can still take copies; it is only flushed as a whole.
    Descriptor folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen() && errno == EACCES) {
        m_readable = false;
        folder.reset(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    if (!folder.isOpen() || ::fstat(folder.get(), &m_status) != 0)
        failTarget();
    // Looked at once, when the folder is opened: a list given to it later during the run is
    // passed on to the copies made there meanwhile, as to any other new file.
    if (::fgetxattr(folder.get(), kDefaultAccessListAttribute, nullptr, 0) < 0
        && (errno == ENODATA || errno == EOPNOTSUPP || errno == ENOTSUP))
        m_passesAccessList = false;
    m_folder = std::make_shared<const Descriptor>(std::move(folder));
}

FileIdentity PosixCopyFolder::identity() const
{
    return {quint64(m_status.st_dev), quint64(m_status.st_ino)};
}

// A copy others could open while it is written has the owner's rights alone, and none has
// the access list a folder may pass on; it gets the source's permissions when complete.
std::unique_ptr<CopyTarget> PosixCopyFolder::createTarget(const QString& name,
                                                          const CopySource& source)
{
    const auto bytes = bytesFromName(name);
    if (!bytes || bytes->isEmpty() || bytes->contains('/'))
        failTarget(EINVAL);
    const int folder = m_folder->get();
    mode_t mode = unnamedFileMode(source, m_passesAccessList);
    // Open for reading too, so that the copy can be read back before it has its name.
    Descriptor file(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    QByteArray temporary;
    if (!file.isOpen() && !noUnnamedFiles(errno))
        failIn(folder);
    if (!file.isOpen()) {
        mode = kWritingMode;
        file = createHeldTemporary(folder, mode, temporary);
    }
    if (!file.isOpen())
        failIn(folder);
    if (m_passesAccessList)
        dropInheritedAccessList(file.get());
    return std::make_unique<PosixCopyTarget>(m_folder, m_abilities, *bytes, std::move(file),
                                             temporary, mode);
}

void PosixCopyFolder::dropInheritedAccessList(int file)
{
    if (m_abilities->noAccessLists)
        return;
    if (::fremovexattr(file, kAccessListAttribute) != 0 &&
        (errno == EOPNOTSUPP || errno == ENOTSUP))
        m_abilities->noAccessLists = true;
}

// The count of errors a file system reports at syncfs starts when the folder was opened, so
// errors of this run's writes show here. A folder that may not be read cannot be flushed
// through; its copies' data was flushed one by one, and their names go out with the rest of
// the system's.
void PosixCopyFolder::flush()
{
    if (!m_readable) {
        ::sync();
        return;
    }
    if (::syncfs(m_folder->get()) != 0)
        failTarget();
}

// Opened without waiting, in case a pipe or a device stands there.
std::unique_ptr<CopyReadBack> PosixCopyFolder::readStanding(const QString& name)
{
    const auto bytes = bytesFromName(name);
    if (!bytes)
        failTarget(EINVAL);
    Descriptor file(::openat(m_folder->get(), bytes->constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    if (!file.isOpen() && (errno == ENOENT || errno == ELOOP))
        return nullptr;
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0)
        failTarget();
    if (!S_ISREG(status.st_mode))
        return nullptr;
    return std::make_unique<PosixStandingFile>(std::move(file));
}

PosixCopyTarget::PosixCopyTarget(std::shared_ptr<const Descriptor> folder,
                                 std::shared_ptr<FolderAbilities> abilities, QByteArray name,
                                 Descriptor file, QByteArray temporaryName, mode_t mode)
    : m_folder(std::move(folder))
    , m_name(std::move(name))
    , m_file(std::move(file))
    , m_temporaryName(std::move(temporaryName))
    , m_mode(mode)
    , m_abilities(std::move(abilities))
{}

// A file without a name vanishes when it is closed; a named one is removed.
PosixCopyTarget::~PosixCopyTarget()
{
    if (!m_placed && !m_temporaryName.isEmpty())
        ::unlinkat(m_folder->get(), m_temporaryName.constData(), 0);
}

bool PosixCopyTarget::cloneFrom(CopySource& source)
{
    const PosixCopySource* from = posixSource(source);
    if (!from || m_abilities->noClones)
        return false;
    if (::ioctl(m_file.get(), FICLONE, from->fd()) == 0) {
        m_size = source.size();
        return true;
    }
    if (errno == EOPNOTSUPP || errno == ENOTTY || errno == ENOSYS)
        m_abilities->noClones = true;
    if (kernelCannot(errno) || errno == EPERM || errno == ETXTBSY)
        return false;
    failTarget();
}

std::optional<qint64> PosixCopyTarget::copyRange(CopySource& source, qint64 offset, qint64 length)
{
    const PosixCopySource* from = posixSource(source);
    if (!from || m_abilities->noKernelCopies)
        return std::nullopt;
    for (;;) {
        loff_t in = offset;
        loff_t out = offset;
        const ssize_t copied =
            ::copy_file_range(from->fd(), &in, m_file.get(), &out, size_t(length), 0);
        if (copied >= 0) {
            m_size = std::max(m_size, offset + copied);
            startWriteback(offset + copied);
            return copied;
        }
        if (errno == EINTR)
            continue;
        if (errno == EOPNOTSUPP || errno == ENOSYS)
            m_abilities->noKernelCopies = true;
        if (kernelCannot(errno))
            return std::nullopt;
        failTarget();
    }
}

void PosixCopyTarget::write(qint64 offset, const char* data, qint64 length)
{
    while (length > 0) {
        const ssize_t written = ::pwrite(m_file.get(), data, size_t(length), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            failTarget();
        if (written == 0)
            failTarget(ENOSPC);
        data += written;
        offset += written;
        length -= written;
    }
    m_size = std::max(m_size, offset);
    startWriteback(offset);
}

// A large copy is sent on to the disk while the rest is being made, rather than all of it
// at the flush that ends the run: the disk works meanwhile. Only a start: nothing waits.
void PosixCopyTarget::startWriteback(qint64 end)
{
    if (end - m_writebackFrom < kWritebackStep)
        return;
    ::sync_file_range(m_file.get(), m_writebackFrom, end - m_writebackFrom, SYNC_FILE_RANGE_WRITE);
    m_writebackFrom = end;
}

void PosixCopyTarget::finish(CopySource& source, qint64 size)
{
    if (m_size != size && ::ftruncate(m_file.get(), off_t(size)) != 0)
        failTarget();
    PosixCopySource* from = posixSource(source);
    const mode_t mode = from ? from->status().st_mode & 0777 : kWritingMode;
    if (from) {
        for (const auto& [name, value] : from->attributes().user)
            ::fsetxattr(m_file.get(), name.constData(), value.constData(), size_t(value.size()), 0);
        // The access time is given too ("now", as a new file has it): some file systems
        // through FUSE keep no modification time given alone.
        const struct timespec times[2] = {{0, UTIME_NOW}, from->status().st_mtim};
        ::futimens(m_file.get(), times);
    }
    const QByteArray accessList = from ? from->attributes().accessList : QByteArray();
    // A file system that keeps no permissions (a memory stick's) refuses this, and gives the
    // copy the ones it was mounted with.
    if (mode != m_mode || !accessList.isEmpty())
        ::fchmod(m_file.get(), mode);
    // Where the list cannot be set, the permission bits alone say no more than it did.
    if (!accessList.isEmpty() &&
        ::fsetxattr(m_file.get(), kAccessListAttribute, accessList.constData(),
                    size_t(accessList.size()), 0) != 0)
        ::fchmod(m_file.get(), narrowedMode(mode, accessList));
}

bool PosixCopyTarget::place(bool replace)
{
    if (!m_temporaryName.isEmpty())
        return m_placed = placeNamed(replace);
    if (!replace)
        return m_placed = linkUnder(m_name);
    const QByteArray temporary = linkUnderTemporaryName();
    if (::renameat(m_folder->get(), temporary.constData(), m_folder->get(), m_name.constData()) !=
        0) {
        const int error = errno;
        ::unlinkat(m_folder->get(), temporary.constData(), 0);
        failPlacing(m_folder->get(), m_name.constData(), error);
    }
    return m_placed = true;
}

void PosixCopyTarget::flushData()
{
    if (::fdatasync(m_file.get()) != 0)
        failIn(m_folder->get());
}

std::unique_ptr<CopyReadBack> PosixCopyTarget::readBack()
{
    return std::make_unique<PosixCopyReadBack>(m_file.get());
}

// Linking a file that has no name needs a capability or the process's own descriptor links.
bool PosixCopyTarget::linkUnder(const QByteArray& name)
{
    const int folder = m_folder->get();
    int result = ::linkat(m_file.get(), "", folder, name.constData(), AT_EMPTY_PATH);
    if (result != 0 && errno == ENOENT) {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_file.get());
        result = ::linkat(AT_FDCWD, self, folder, name.constData(), AT_SYMLINK_FOLLOW);
    }
    if (result == 0)
        return true;
    if (errno == EEXIST)
        return false;
    failIn(folder);
}

// The name is seen for a moment only, but a run that looks at the folder meanwhile must
// not take it for a leftover.
QByteArray PosixCopyTarget::linkUnderTemporaryName()
{
    holdAgainstCleanup(m_file.get());
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        QByteArray temporary = temporaryCopyName();
        if (linkUnder(temporary))
            return temporary;
    }
    failTarget(EEXIST);
}

bool PosixCopyTarget::placeNamed(bool replace)
{
    // Some file systems report write errors only when the file is closed.
    if (m_file.close() != 0)
        failIn(m_folder->get());
    const int folder = m_folder->get();
    const char* from = m_temporaryName.constData();
    const char* to = m_name.constData();
    if (replace) {
        if (::renameat(folder, from, folder, to) != 0)
            failPlacing(folder, to);
        return true;
    }
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL)
        failIn(folder);
    // A file system that cannot refuse to replace in one step: a hard link can, and where
    // there are no hard links either, look first.
    if (::linkat(folder, from, folder, to, 0) == 0) {
        ::unlinkat(folder, from, 0);
        return true;
    }
    if (errno == EEXIST)
        return false;
    if (::faccessat(folder, to, F_OK, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    if (::renameat(folder, from, folder, to) != 0)
        failIn(folder);
    return true;
}
