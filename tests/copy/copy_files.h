#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

/// Writes a file (making its folder), with the given modification time when one is given.
void writeFile(const QString& path, const QByteArray& content, const QDateTime& modified = {});
QByteArray readFile(const QString& path);
/// The names in `folder` that start with a dot: where temporary copies would show.
QStringList hiddenNames(const QString& folder);
/// The names of files and folders in `folder`, sorted.
QStringList namesIn(const QString& folder);
