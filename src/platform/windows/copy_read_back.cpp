#include "copy_read_back.h"

#include "file_queries.h"
#include "file_removal.h"
#include "native_path.h"
#include "system_errors.h"

#include <new>

namespace {

// Reads around the cache must be whole sectors into memory aligned to them: the memory comes
// in whole pages, which no sector exceeds, and a piece is a multiple of every sector size.
constexpr qint64 kPiece = qint64(4) << 20;

constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::wstring pathOf(const QString& folder, const QString& name)
{
    const auto path = isUsableName(name) ? nativeChildPath(folder, name) : std::nullopt;
    if (!path)
        failCopy(CopySide::Target, ERROR_INVALID_NAME);
    return *path;
}

} // namespace

// A link at the name is read as itself, never what it leads to.
WindowsCopyReadBack::WindowsCopyReadBack(const QString& folder, const QString& name)
{
    const std::wstring path = pathOf(folder, name);
    const DWORD flags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT;
    m_file.reset(::CreateFileW(path.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING,
                               flags | FILE_FLAG_NO_BUFFERING, nullptr));
    if (!m_file.isOpen() && ::GetLastError() == ERROR_INVALID_PARAMETER)
        m_file.reset(::CreateFileW(path.c_str(), GENERIC_READ, kSharing, nullptr, OPEN_EXISTING, flags, nullptr));
    if (!m_file.isOpen())
        failCopy(CopySide::Target);
    const auto identity = identityOf(m_file.get());
    if (!identity)
        failCopy(CopySide::Target);
    m_identity = *identity;
    m_buffer = static_cast<char*>(::VirtualAlloc(nullptr, SIZE_T(kPiece), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!m_buffer)
        throw std::bad_alloc();
}

WindowsCopyReadBack::~WindowsCopyReadBack()
{
    if (m_buffer)
        ::VirtualFree(m_buffer, 0, MEM_RELEASE);
}

// Reads around the cache end at the file's end, short of a whole sector.
QByteArrayView WindowsCopyReadBack::next()
{
    DWORD got = 0;
    if (!::ReadFile(m_file.get(), m_buffer, DWORD(kPiece), &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_HANDLE_EOF)
            failCopy(CopySide::Target, error);
    }
    return {m_buffer, qsizetype(got)};
}

// Looked at and removed through one handle: nothing else can come to stand at the name in
// between.
void removeCopyIfStill(const QString& folder, const QString& name, const FileIdentity& file)
{
    const std::wstring path = pathOf(folder, name);
    const Handle standing(::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                        kSharing, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!standing.isOpen()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return;
        failCopy(CopySide::Target, error);
    }
    if (identityOf(standing.get()) == file && !removeOpenFile(standing.get()))
        failCopy(CopySide::Target);
}
