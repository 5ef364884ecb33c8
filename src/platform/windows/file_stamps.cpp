#include "file_queries.h"
#include "native_path.h"

#include "platform/native_file_system.h"

#include <cwchar>

namespace {

constexpr qint64 kSecondNs = 1'000'000'000;
// The step of every time the system gives: 100 nanoseconds.
constexpr qint64 kFileTimeStepNs = 100;

std::optional<FileFacts> factsAt(const QString& path, bool followLink)
{
    const auto native = nativePath(path);
    if (!native)
        return std::nullopt;
    const Handle file = openForQuery(*native, followLink);
    return file.isOpen() ? factsOf(file.get()) : std::nullopt;
}

} // namespace

std::optional<FileStamp> NativeFileSystem::stamp(const QString& path, bool followLink) const
{
    const auto facts = factsAt(path, followLink);
    return facts ? std::optional(facts->stamp) : std::nullopt;
}

std::optional<FileIdentity> NativeFileSystem::identity(const QString& path, bool followLink) const
{
    const auto facts = factsAt(path, followLink);
    return facts ? std::optional(facts->stamp.identity) : std::nullopt;
}

// Known by the kind of file system, from what each kind stores on its disk; a kind not
// listed keeps the finest step the system's times have.
qint64 NativeFileSystem::timeResolutionNs(const QString& path) const
{
    const auto native = nativePath(path);
    if (!native)
        return 1;
    const Handle file = openForQuery(*native, true);
    wchar_t kind[MAX_PATH + 1] = {};
    if (!file.isOpen()
        || !::GetVolumeInformationByHandleW(file.get(), nullptr, 0, nullptr, nullptr, nullptr, kind, MAX_PATH + 1))
        return 1;
    if (std::wcscmp(kind, L"FAT") == 0 || std::wcscmp(kind, L"FAT32") == 0)
        return 2 * kSecondNs;
    if (std::wcscmp(kind, L"exFAT") == 0)
        return 10'000'000;
    if (std::wcscmp(kind, L"CDFS") == 0)
        return kSecondNs;
    return kFileTimeStepNs;
}
