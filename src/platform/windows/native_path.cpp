/*
 * Turns Qt paths into the wide strings the system's calls take, and back. The throwing, child and
 * canonical variants go through nativePath, so its refusals and its switch to the long form hold
 * for them too. pathFromNative takes the prefixes off again, which canonicalNativePath needs for
 * its result. The name checks are plain text tests that never touch the disk.
 */
#include "native_path.h"

#include "file_queries.h"

#include <cerrno>
#include <system_error>
#include <vector>
#include <windows.h>

namespace {

// Creating a folder allows 12 characters fewer than MAX_PATH (room for an 8.3 name), so
// the long form starts there for every call alike.
constexpr qsizetype kPlainLimit = MAX_PATH - 12;

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongNetworkPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";

// The long form takes the path literally: no relative parts, no "/" for a separator, so the
// full path is made first, as the plain form would have made it.
std::optional<std::wstring> fullPath(const std::wstring& path)
{
    std::vector<wchar_t> full(path.size() + MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            return std::nullopt;
        // On success the length leaves out the closing NUL, so it is below the buffer size; when
        // the buffer is too small it is the size needed, NUL included, and the next round fits.
        if (length < full.size())
            return std::wstring(full.data(), length);
        full.resize(length);
    }
}

} // namespace

std::optional<std::wstring> nativePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return std::nullopt;
    std::wstring native = path.toStdWString();
    // With MAX_PATH at 260 the limit is 248: a path of 247 characters passes unchanged, one of 248
    // gets the prefix. A path already prefixed must not get a second one.
    if (path.size() < kPlainLimit || native.starts_with(kLongPrefix) || native.starts_with(kDevicePrefix))
        return native;
    auto full = fullPath(native);
    if (!full)
        return std::nullopt;
    // "\\server\share\a" becomes "\\?\UNC\server\share\a": the two leading backslashes give way to
    // the prefix.
    if (full->starts_with(L"\\\\"))
        return std::wstring(kLongNetworkPrefix) + full->substr(2);
    return std::wstring(kLongPrefix) + *full;
}

std::wstring nativePathOrThrow(const QString& path)
{
    auto native = nativePath(path);
    if (!native)
        throw std::system_error(path.isEmpty() ? ENOENT : EINVAL, std::generic_category());
    return *native;
}

std::optional<std::wstring> nativeChildPath(const QString& folder, const QString& name)
{
    const bool separated = folder.endsWith(u'\\') || folder.endsWith(u'/');
    return nativePath(separated ? folder + name : folder + u'\\' + name);
}

QString pathFromNative(const std::wstring& path)
{
    // Tested before the shorter prefix, which also matches here and would leave
    // "UNC\server\share".
    if (path.starts_with(kLongNetworkPrefix))
        return QStringLiteral("\\\\") + QString::fromStdWString(path.substr(kLongNetworkPrefix.size()));
    if (path.starts_with(kLongPrefix))
        return QString::fromStdWString(path.substr(kLongPrefix.size()));
    return QString::fromStdWString(path);
}

bool isDeviceName(const QString& name)
{
    // Only the part before the first dot counts, without case or outer spaces: "nul.tar.gz" gives
    // "NUL".
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL" || stem == u"CONIN$"
        || stem == u"CONOUT$")
        return true;
    return stem.size() == 4 && (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) && stem[3] >= u'1'
           && stem[3] <= u'9';
}

bool isUsableName(const QString& name)
{
    // The trailing dot test also turns away "." and "..".
    if (name.isEmpty() || name.endsWith(u'.') || name.endsWith(u' '))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c))
            return false;
    }
    return !isDeviceName(name);
}

std::optional<QString> canonicalNativePath(const QString& path)
{
    const auto native = nativePath(path);
    if (!native)
        return std::nullopt;
    const Handle file = openForQuery(*native, true);
    if (!file.isOpen())
        return std::nullopt;
    std::vector<wchar_t> resolved(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.get(), resolved.data(), DWORD(resolved.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return std::nullopt;
        if (length < resolved.size())
            return pathFromNative(std::wstring(resolved.data(), length));
        resolved.resize(length);
    }
}
