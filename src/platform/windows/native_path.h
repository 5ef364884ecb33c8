#pragma once

#include <QString>

#include <optional>
#include <string>

/// The path as the system takes it: wide characters, and past the length the plain form
/// allows, the full path behind the long-path prefix ("\\?\", or "\\?\UNC\" for a network
/// path). A NUL would silently cut the path short, so such a path has no native form at all.
std::optional<std::wstring> nativePath(const QString& path);

/// As nativePath; throws std::system_error when the path has no native form.
std::wstring nativePathOrThrow(const QString& path);

/// The native path of `name` inside `folder`.
std::optional<std::wstring> nativeChildPath(const QString& folder, const QString& name);

/// A path the system gives back, without the long-path prefix it may carry.
QString pathFromNative(const std::wstring& path);

/// True when `name` is a device's reserved name (CON, NUL, COM1 ...), which stands for the
/// device in every folder whatever follows a dot after it.
bool isDeviceName(const QString& name);

/// True when `name` can name one entry of a folder as the system's paths spell it: not
/// empty, none of the characters it refuses (a ":" would name a stream of another file, a
/// separator another folder), no trailing dot or space (which paths drop), not a device's
/// reserved name (CON, NUL, COM1 ... with or without an extension), neither "." nor "..".
bool isUsableName(const QString& name);

/// The path with every symbolic link and junction resolved; std::nullopt when it cannot be
/// resolved.
std::optional<QString> canonicalNativePath(const QString& path);
