/*
 * Splits a message at its line breaks and names the program on each line; an empty text still
 * gives one line.
 */
#include "error_lines.h"

#include "standard_streams.h"

void writeErrorLine(const QString& text)
{
    writeError(outputBytes(messageLines(text.split(u'\n'))));
}

QString messageLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += QStringLiteral("tressaline-copy: ") + line + u'\n';
    return text;
}
