#include "copy_target.h"

#include "block_clone.h"
#include "copy_read_back.h"
#include "copy_source.h"
#include "file_queries.h"
#include "file_removal.h"
#include "native_path.h"
#include "system_errors.h"
#include "temporary_names.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// The most one write hands over: a write's length is 32 bits wide.
constexpr qint64 kLargestWrite = qint64(1) << 30;

// The attributes a copy takes over from its source; the rest (compression, encryption,
// sparseness) belong to how the destination keeps its files. Archive it has anyway, as
// every new file does.
constexpr DWORD kCopiedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                                    | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A folder removed while the run holds it open stays until the run lets go, refusing new
// files meanwhile.
bool folderRemoved(HANDLE folder)
{
    FILE_STANDARD_INFO standard{};
    return ::GetFileInformationByHandleEx(folder, FileStandardInfo, &standard, sizeof standard)
           && standard.DeletePending;
}

[[noreturn]] void failIn(HANDLE folder, DWORD error = ::GetLastError())
{
    if (folderRemoved(folder))
        throw CopyError::folderRemoved();
    failCopy(CopySide::Target, error);
}

// False, with the last error set, when writing out failed; a file system that has nothing to
// flush this way (some network ones, and folders on some) says it cannot.
bool flushed(HANDLE file)
{
    if (::FlushFileBuffers(file))
        return true;
    const DWORD error = ::GetLastError();
    return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED;
}

// Writes go to their own offsets, as the engine gives them.
OVERLAPPED at(qint64 offset)
{
    OVERLAPPED position{};
    position.Offset = DWORD(offset);
    position.OffsetHigh = DWORD(quint64(offset) >> 32);
    return position;
}

WindowsCopySource* windowsSource(CopySource& source)
{
    return dynamic_cast<WindowsCopySource*>(&source);
}

} // namespace

// A folder that may not be listed can still take copies: it is then opened for its
// attributes alone.
WindowsCopyFolder::WindowsCopyFolder(const QString& path)
{
    const auto native = nativePath(path);
    if (!native)
        failCopy(CopySide::Target, path.isEmpty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    Handle folder(::CreateFileW(native->c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, sharing, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.isOpen() && ::GetLastError() == ERROR_ACCESS_DENIED)
        folder = openForQuery(*native, true);
    if (!folder.isOpen())
        failCopy(CopySide::Target);
    const auto facts = factsOf(folder.get());
    if (!facts)
        failCopy(CopySide::Target);
    if (!(facts->attributes & FILE_ATTRIBUTE_DIRECTORY))
        failCopy(CopySide::Target, ERROR_DIRECTORY);
    m_folder->path = path;
    m_folder->identity = facts->stamp.identity;
    m_folder->clusterSize = cloneClusterSize(folder.get(), path);
    m_folder->handle = std::move(folder);
}

// Made hidden and held from the start: created and held in one step, nobody else's cleanup
// can take it for a leftover.
std::unique_ptr<CopyTarget> WindowsCopyFolder::createTarget(const QString& name, const CopySource& /*source*/)
{
    if (!isUsableName(name))
        failCopy(CopySide::Target, ERROR_INVALID_NAME);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const auto path = nativeChildPath(m_folder->path, temporaryCopyName());
        if (!path)
            failCopy(CopySide::Target, ERROR_INVALID_NAME);
        Handle file(::CreateFileW(path->c_str(), kTemporaryAccess, kTemporarySharing, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN, nullptr));
        if (file.isOpen())
            return std::make_unique<WindowsCopyTarget>(m_folder, name, std::move(file));
        if (::GetLastError() != ERROR_FILE_EXISTS)
            failIn(m_folder->handle.get());
    }
    failCopy(CopySide::Target, ERROR_FILE_EXISTS);
}

// Each copy's data is flushed through its own handle before it is named (see place()), so
// what is left to write out here is the folder's own entries: the names. The volume as a
// whole cannot be flushed without an administrator's rights, and holding every copy's handle
// open until now would hold as many handles as the run makes copies. A file system that
// cannot flush a folder (or a folder whose entries we may not write) keeps its names as its
// own journal does.
void WindowsCopyFolder::flush()
{
    const auto native = nativePath(m_folder->path);
    if (!native)
        return;
    const Handle folder(::CreateFileW(native->c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.isOpen()) {
        if (folderRemoved(m_folder->handle.get()))
            throw CopyError::folderRemoved();
        return;
    }
    if (!flushed(folder.get()) && ::GetLastError() != ERROR_ACCESS_DENIED)
        failCopy(CopySide::Target);
}

// A link at the name is opened as itself, and is not a regular file.
std::unique_ptr<CopyReadBack> WindowsCopyFolder::readStanding(const QString& name)
{
    const auto path = nativeChildPath(m_folder->path, name);
    if (!path)
        failCopy(CopySide::Target, ERROR_INVALID_NAME);
    Handle file(::CreateFileW(path->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN,
                              nullptr));
    if (!file.isOpen()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return nullptr;
        failCopy(CopySide::Target, error);
    }
    const auto facts = factsOf(file.get());
    if (!facts)
        failCopy(CopySide::Target);
    if (!facts->stamp.regular)
        return nullptr;
    return std::make_unique<WindowsStandingFile>(std::move(file));
}

WindowsCopyTarget::WindowsCopyTarget(std::shared_ptr<OpenFolder> folder, QString name, Handle file)
    : m_folder(std::move(folder))
    , m_name(std::move(name))
    , m_file(std::move(file))
{}

// Marked for removal through its own handle, it goes as the handle closes.
WindowsCopyTarget::~WindowsCopyTarget()
{
    if (!m_placed && m_file.isOpen())
        removeOpenFile(m_file.get());
}

// Files share blocks where the volume keeps a count of each block's users.
bool WindowsCopyTarget::cloneFrom(CopySource& source)
{
    const WindowsCopySource* from = windowsSource(source);
    if (!from || m_folder->clusterSize == 0 || m_folder->noClones
        || from->identity().device != m_folder->identity.device)
        return false;
    const bool sparse = from->basics().FileAttributes & FILE_ATTRIBUTE_SPARSE_FILE;
    if (cloneBlocks(from->handle(), m_file.get(), source.size(), sparse, m_folder->clusterSize)) {
        m_size = source.size();
        return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_DISK_FULL)
        failIn(m_folder->handle.get(), error);
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
        m_folder->noClones = true;
    return false;
}

// The system copies inside itself only whole files by their paths, not a range into a file
// open here; the engine then moves the data through memory.
std::optional<qint64> WindowsCopyTarget::copyRange(CopySource& /*source*/, qint64 /*offset*/, qint64 /*length*/)
{
    return std::nullopt;
}

void WindowsCopyTarget::write(qint64 offset, const char* data, qint64 length)
{
    while (length > 0) {
        OVERLAPPED position = at(offset);
        DWORD written = 0;
        if (!::WriteFile(m_file.get(), data, DWORD(std::min(length, kLargestWrite)), &written, &position))
            failIn(m_folder->handle.get());
        if (written == 0)
            failCopy(CopySide::Target, ERROR_DISK_FULL);
        data += written;
        offset += written;
        length -= written;
    }
    m_size = std::max(m_size, offset);
}

// Copies take the permissions their folder passes on to new files, as every copy made on
// this system does; the read-only attribute still keeps a read-only source's copy so.
void WindowsCopyTarget::finish(CopySource& source, qint64 size)
{
    if (m_size != size) {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = size;
        if (!::SetFileInformationByHandle(m_file.get(), FileEndOfFileInfo, &end, sizeof end))
            failIn(m_folder->handle.get());
        m_size = size;
    }
    const WindowsCopySource* from = windowsSource(source);
    if (!from)
        return;
    FILETIME modified{};
    modified.dwLowDateTime = DWORD(from->basics().LastWriteTime.QuadPart);
    modified.dwHighDateTime = DWORD(quint64(from->basics().LastWriteTime.QuadPart) >> 32);
    if (!::SetFileTime(m_file.get(), nullptr, nullptr, &modified))
        failIn(m_folder->handle.get());
    m_attributes = (from->basics().FileAttributes & kCopiedAttributes) | FILE_ATTRIBUTE_ARCHIVE;
}

// The copy reaches its disk before it has its name, so a named copy is always complete
// there; it shows its source's attributes from the moment it is named.
bool WindowsCopyTarget::place(bool replace)
{
    if (!flushed(m_file.get()))
        failIn(m_folder->handle.get());
    FILE_BASIC_INFO shown{};
    shown.FileAttributes = m_attributes;
    if (!::SetFileInformationByHandle(m_file.get(), FileBasicInfo, &shown, sizeof shown))
        failIn(m_folder->handle.get());
    if (!renameTo(replace))
        return false;
    m_placed = true;
    m_file.reset();
    return true;
}

void WindowsCopyTarget::flushData()
{
    if (!flushed(m_file.get()))
        failIn(m_folder->handle.get());
}

std::unique_ptr<CopyReadBack> WindowsCopyTarget::readBack()
{
    return std::make_unique<WindowsCopyReadBack>(m_file.get());
}

// Renamed through its own handle into its folder: the copy stays held until it has its name.
// The new name is given in full, as Wine takes a name alone from the working folder. Without
// `replace` the system refuses a name already taken, in the same step; with it, whatever
// stands there (a link itself, never what it leads to) is replaced in one step, the old
// file staying whole until then.
bool WindowsCopyTarget::renameTo(bool replace)
{
    const auto path = nativeChildPath(m_folder->path, m_name);
    if (!path)
        failIn(m_folder->handle.get(), ERROR_INVALID_NAME);
    const std::wstring& name = *path;
    const size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(nameBytes);
    std::copy(name.begin(), name.end(), rename->FileName);
    if (::SetFileInformationByHandle(m_file.get(), FileRenameInfo, rename, DWORD(buffer.size())))
        return true;
    const DWORD error = ::GetLastError();
    if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
        return false;
    failPlacing(replace, error);
}

// A folder at the name, and a file another program holds open without letting it be
// removed, refuse to be replaced; the system says either only by denying access.
void WindowsCopyTarget::failPlacing(bool replace, DWORD error)
{
    const auto path = nativeChildPath(m_folder->path, m_name);
    if (replace && error == ERROR_ACCESS_DENIED && path) {
        const DWORD standing = ::GetFileAttributesW(path->c_str());
        if (standing != INVALID_FILE_ATTRIBUTES && (standing & FILE_ATTRIBUTE_DIRECTORY))
            throw CopyError(CopySide::Target, EISDIR);
        const Handle held(::CreateFileW(path->c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!held.isOpen() && ::GetLastError() == ERROR_SHARING_VIOLATION)
            error = ERROR_SHARING_VIOLATION;
    }
    failIn(m_folder->handle.get(), error);
}
