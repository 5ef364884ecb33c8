#pragma once

#include <QByteArray>
#include <QString>

/// The bytes a text is written as: a name keeps the bytes it was read from, even those that
/// are not UTF-8 (see nameFromBytes); anything else is UTF-8.
QByteArray outputBytes(const QString& text);

/// Writes to standard output, buffered.
void writeOut(const QByteArray& bytes);
/// Writes out what standard output holds; the reason when it or an earlier write failed,
/// "" when all was written.
QString standardOutputProblem();
/// Writes to standard error at once.
void writeError(const QByteArray& bytes);
