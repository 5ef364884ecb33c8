#include "copy_read_back.h"

#include "system_errors.h"

#include <new>

namespace {

// Reads around the cache must be whole sectors into memory aligned to them: the memory comes
// in whole pages, which no sector exceeds, and a piece is a multiple of every sector size.
constexpr qint64 kPiece = qint64(4) << 20;

// The copy's own handle writes and may delete it.
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

WindowsCopyReadBack::WindowsCopyReadBack(HANDLE file)
{
    m_file.reset(::ReOpenFile(file, GENERIC_READ, kSharing, FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_NO_BUFFERING));
    if (!m_file.isOpen() && ::GetLastError() == ERROR_INVALID_PARAMETER)
        m_file.reset(::ReOpenFile(file, GENERIC_READ, kSharing, FILE_FLAG_SEQUENTIAL_SCAN));
    if (!m_file.isOpen())
        failCopy(CopySide::Target);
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

WindowsStandingFile::WindowsStandingFile(Handle file)
    : m_file(std::move(file))
    , m_buffer(qsizetype(1) << 20, Qt::Uninitialized)
{}

QByteArrayView WindowsStandingFile::next()
{
    DWORD got = 0;
    if (!::ReadFile(m_file.get(), m_buffer.data(), DWORD(m_buffer.size()), &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_HANDLE_EOF)
            failCopy(CopySide::Target, error);
    }
    return {m_buffer.constData(), qsizetype(got)};
}
