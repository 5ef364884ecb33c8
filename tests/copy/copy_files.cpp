/*
 * Sets up files of known content and time for tests, then reads back contents and folder listings
 * to compare.
 */
#include "copy_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

void writeFile(const QString& path, const QByteArray& content, const QDateTime& modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed QVERIFY returns from this helper only; the caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.flush(); // written data would otherwise set the time again on closing
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened gives a marker, which tells it from an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList hiddenNames(const QString& folder)
{
    // Without Hidden, dot names are skipped on Unix.
    return QDir(folder).entryList({QStringLiteral(".*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList namesIn(const QString& folder)
{
    // Hidden lets leftover dot files show here too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
