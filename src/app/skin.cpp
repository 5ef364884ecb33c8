#include "skin.h"

#include "core/failure.h"

#include <QStringDecoder>

namespace {

Failure unusableSkin()
{
    return Failure(QStringLiteral("The skin file is not a style sheet that can be applied."));
}

bool closes(QChar open, QChar close)
{
    return (open == u'{' && close == u'}') || (open == u'(' && close == u')')
        || (open == u'[' && close == u']');
}

// The index just past the string that opens at `start`; -1 when it is not closed on its line.
qsizetype endOfString(const QString& sheet, qsizetype start)
{
    const QChar quote = sheet[start];
    for (qsizetype i = start + 1; i < sheet.size(); ++i) {
        if (sheet[i] == u'\\')
            ++i;
        else if (sheet[i] == quote)
            return i + 1;
        else if (sheet[i] == u'\n')
            return -1;
    }
    return -1;
}

// The style sheet syntax, read the way the style engine reads it: comments (one left open runs
// to the end), strings, escapes, and brackets that pair up. A sheet with no block at all is the
// declarations of one rule for every widget. Otherwise every statement is either a selector
// with its block or an at-rule, and nothing is left over after the last one: the engine would
// apply the rules before such damage and drop or misread the rest. What stands
// inside a block is the engine's to sort out: it skips a declaration it cannot read.
bool wellFormed(const QString& sheet)
{
    QString open;              // the brackets open at this point, innermost last
    bool statementStarted = false;
    bool atRule = false;
    bool hasBlocks = false;
    bool strayStatement = false;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        const QChar c = sheet[i];
        const bool topLevel = open.isEmpty();
        if (c == u'/' && sheet.mid(i, 2) == u"/*") {
            const qsizetype end = sheet.indexOf(u"*/", i + 2);
            i = end < 0 ? sheet.size() : end + 1;
            continue;
        }
        if (c.isSpace())
            continue;
        if (topLevel && !statementStarted && c != u'}' && c != u';') {
            statementStarted = true;
            atRule = c == u'@';
            if (c == u'{')
                strayStatement = true; // a block with no selector
        }
        if (c == u'"' || c == u'\'') {
            const qsizetype end = endOfString(sheet, i);
            if (end < 0)
                return false;
            i = end - 1;
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'{' || c == u'(' || c == u'[') {
            hasBlocks = hasBlocks || (topLevel && c == u'{');
            open.append(c);
        } else if (c == u'}' || c == u')' || c == u']') {
            if (topLevel || !closes(open.back(), c))
                return false;
            open.chop(1);
            if (open.isEmpty() && c == u'}')
                statementStarted = false;
        } else if (c == u';' && topLevel) {
            strayStatement = strayStatement || (statementStarted && !atRule);
            statementStarted = false;
        }
    }
    if (!open.isEmpty())
        return false;
    return !hasBlocks || (!strayStatement && !statementStarted);
}

} // namespace

QString skinStyleSheet(const QByteArray& skin)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString sheet = decode(skin);
    if (decode.hasError() || sheet.contains(QChar(u'\0')) || !wellFormed(sheet))
        throw unusableSkin();
    return sheet;
}
