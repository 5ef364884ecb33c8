#include "copy_source.h"

#include "file_queries.h"
#include "system_errors.h"

#include <algorithm>
#include <limits>

namespace {

// The most one read asks for: a read's length is 32 bits wide.
constexpr qint64 kLargestRead = qint64(1) << 30;

void refuseAllButFiles(HANDLE file)
{
    switch (::GetFileType(file)) {
    case FILE_TYPE_DISK:
        return;
    case FILE_TYPE_PIPE:
        throw CopyError::notAFile(CopyError::Kind::NamedPipe);
    default:
        throw CopyError::notAFile(CopyError::Kind::Device);
    }
}

struct Measures
{
    FILE_BASIC_INFO basics{};
    FILE_STANDARD_INFO standard{};
};

std::optional<Measures> measuresOf(HANDLE file)
{
    Measures measures;
    if (!::GetFileInformationByHandleEx(file, FileBasicInfo, &measures.basics, sizeof measures.basics)
        || !::GetFileInformationByHandleEx(file, FileStandardInfo, &measures.standard, sizeof measures.standard))
        return std::nullopt;
    return measures;
}

} // namespace

// Every other program may go on using the file; a change meanwhile shows in checkUnchanged.
// A folder opens only with backup semantics, so it is known by its attributes first.
WindowsCopySource::WindowsCopySource(const std::wstring& path)
    : m_path(path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        failCopy(CopySide::Source);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw CopyError::notAFile(CopyError::Kind::Folder);
    m_file.reset(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!m_file.isOpen())
        failCopy(CopySide::Source);
    refuseAllButFiles(m_file.get());
    const auto identity = identityOf(m_file.get());
    const auto measures = measuresOf(m_file.get());
    if (!identity || !measures)
        failCopy(CopySide::Source);
    if (measures->standard.Directory)
        throw CopyError::notAFile(CopyError::Kind::Folder);
    m_identity = *identity;
    m_size = measures->standard.EndOfFile.QuadPart;
    m_basics = measures->basics;
}

// Reads at their own offsets, so threads reading the one handle do not disturb each other.
qint64 WindowsCopySource::read(qint64 offset, char* buffer, qint64 length)
{
    OVERLAPPED at{};
    at.Offset = DWORD(offset);
    at.OffsetHigh = DWORD(quint64(offset) >> 32);
    DWORD got = 0;
    if (::ReadFile(m_file.get(), buffer, DWORD(std::min(length, kLargestRead)), &got, &at))
        return got;
    const DWORD error = ::GetLastError();
    if (error == ERROR_HANDLE_EOF)
        return 0;
    failCopy(CopySide::Source, error);
}

// Holes are not looked for: a sparse file reads as its zeros, and the copy holds them.
std::optional<DataRegion> WindowsCopySource::nextData(qint64 offset)
{
    if (streamed())
        return DataRegion{offset, std::numeric_limits<qint64>::max()};
    if (offset >= m_size)
        return std::nullopt;
    return DataRegion{offset, m_size};
}

// A writer can put the modification time back; the change time records that too.
CopySource::Look WindowsCopySource::checkUnchanged()
{
    const auto now = measuresOf(m_file.get());
    if (!now || now->standard.EndOfFile.QuadPart != m_size
        || now->basics.LastWriteTime.QuadPart != m_basics.LastWriteTime.QuadPart)
        throw CopyError::sourceChanged();
    const Handle atPath = openForQuery(m_path, true);
    const auto identity = atPath.isOpen() ? identityOf(atPath.get()) : std::nullopt;
    if (!identity || *identity != m_identity)
        throw CopyError::sourceChanged();
    return now->basics.ChangeTime.QuadPart == m_basics.ChangeTime.QuadPart ? Look::Unchanged
                                                                           : Look::ChangeTimeMoved;
}
