/*
 * Writes, reads and lists test files through Qt's calls, for paths a QString can hold. Writing
 * tells of failure by its result, reading by the text "<missing>", which keeps an unreadable file
 * apart from an empty one.
 */
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QString nativePath(const QTemporaryDir& dir, const QString& relative)
{
    return QDir::toNativeSeparators(dir.filePath(relative));
}

bool writeFile(const QString& path, const QByteArray& content, const QDateTime& modified)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    if (!file.flush()) // written data would otherwise set the time again on closing
        return false;
    return !modified.isValid() || file.setFileTime(modified, QFileDevice::FileModificationTime);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList hiddenNames(const QString& folder)
{
    // Names with a leading dot count as hidden on POSIX systems, so without QDir::Hidden they
    // would be left out.
    return QDir(folder).entryList({QStringLiteral(".*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
