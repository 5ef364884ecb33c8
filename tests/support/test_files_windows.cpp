#include "test_files.h"

#include "core/name_bytes.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QTemporaryDir>

#include <windows.h>

// Names here are UTF-16 text: whatever bytes stand for, Qt's own calls keep.
bool writeRawFile(const QByteArray& path, const QByteArray& content)
{
    return writeFile(nameFromBytes(path), content);
}

QByteArray readRawFile(const QByteArray& path)
{
    return readFile(nameFromBytes(path));
}

// The file's index on its volume: Windows keeps no inode change time.
QString writtenState(const QString& path)
{
    const std::optional<FileIdentity> file = NativeFileSystem().identity(path, false);
    return file ? QStringLiteral("%1:%2").arg(file->device).arg(file->inode)
                : QStringLiteral("missing");
}

bool hideFile(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
    const auto* name = reinterpret_cast<const wchar_t*>(native.utf16());
    const DWORD attributes = ::GetFileAttributesW(name);
    return attributes != INVALID_FILE_ATTRIBUTES && ::SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_HIDDEN);
}

// Read-only files go too: Qt makes them writable when they will not go otherwise.
bool clearFolder(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return false;
    QDir(dir.path()).removeRecursively();
    return QDir().mkpath(dir.path());
}
