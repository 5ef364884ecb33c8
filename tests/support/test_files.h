#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QTemporaryDir;

/// Writes `content` to `path`, making its folder first, and gives it the modification time
/// `modified` when that is valid. False when any part fails: check it with QVERIFY.
[[nodiscard]] bool writeFile(const QString& path, const QByteArray& content = {},
                             const QDateTime& modified = {});
/// The path of `relative` (written with "/") in `dir`, as the platform spells paths.
QString nativePath(const QTemporaryDir& dir, const QString& relative);
/// The bytes of `path`, or "<missing>" when it cannot be read.
QByteArray readFile(const QString& path);
/// The same for a path given as the bytes the program takes it for (nameFromBytes), for
/// names Qt's own file calls would not keep.
[[nodiscard]] bool writeRawFile(const QByteArray& path, const QByteArray& content);
QByteArray readRawFile(const QByteArray& path);
/// What would show that the file at `path` was written again: which file stands there (a
/// copy is always a new file) and, where the system keeps one, when its inode last changed;
/// "missing" when nothing stands there.
QString writtenState(const QString& path);
/// Makes the file at `path`, whose name starts with a dot, hidden as the system hides files:
/// by that dot alone on POSIX systems, by its attribute on Windows. False when it is not.
[[nodiscard]] bool hideFile(const QString& path);
/// The names in `folder` that start with a dot: where temporary copies would show.
QStringList hiddenNames(const QString& folder);
/// The names of files and folders in `folder`, sorted.
QStringList namesIn(const QString& folder);
/// Empties `dir`, names that are not UTF-8 included, and makes sure it exists; false when
/// `dir` is not usable. Call it before each test and once after the last.
[[nodiscard]] bool clearFolder(const QTemporaryDir& dir);
