#pragma once

#include <QString>
#include <QStringList>

/// Writes `text` to standard error, each of its lines after "tressaline-copy: ".
void writeErrorLine(const QString& text);
/// Each of `lines` after "tressaline-copy: ", each ending with a line break.
QString messageLines(const QStringList& lines);
