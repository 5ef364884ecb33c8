#include "shell_quoting.h"

#include <QList>

namespace {

// What a character of a name asks of its quoting.
struct Character
{
    QString text; // as written in quotes, an escape without its $'...'
    bool escaped = false;
    // The name is quoted for it.
    bool special = false;
    // Double quotes would say it as single quotes do.
    bool plainInDoubleQuotes = true;
};

QString octalEscape(uchar byte)
{
    return u'\\' + QString::number(byte, 8).rightJustified(3, u'0');
}

// Each byte of its UTF-8, for a character that the terminal would not show.
QString escapedBytes(char32_t code)
{
    const char32_t one[] = {code};
    QString escapes;
    for (const char byte : QString::fromUcs4(one, 1).toUtf8())
        escapes += octalEscape(uchar(byte));
    return escapes;
}

bool printable(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_Control:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

Character escape(QString text)
{
    return {std::move(text), true, true, false};
}

Character asciiCharacter(char16_t unit, qsizetype at, qsizetype length)
{
    static const QString named = QStringLiteral("abtnvfr");
    if (unit >= u'\a' && unit <= u'\r')
        return escape(u'\\' + named[unit - u'\a']);
    if (unit < 0x20 || unit == 0x7f)
        return escape(octalEscape(uchar(unit)));
    const QString text(QChar{unit});
    // Words of the shell: '#' and '~' only at the start, braces only alone.
    if (unit == u'#' || unit == u'~')
        return {text, false, at == 0, at == 0};
    if (unit == u'{' || unit == u'}')
        return {text, false, length == 1, length == 1};
    if (unit == u' ' || unit == u'\'')
        return {text, false, true, true};
    if (QStringView(u"!\"$&()*;<=>?[\\^`|").contains(QChar{unit}))
        return {text, false, true, false};
    return {text, false, false, true};
}

QList<Character> charactersOf(const QString& name)
{
    QList<Character> characters;
    for (qsizetype at = 0; at < name.size(); ++at) {
        const QChar unit = name[at];
        if (unit.unicode() < 0x80) {
            characters.append(asciiCharacter(unit.unicode(), at, name.size()));
        } else if (unit.isHighSurrogate() && at + 1 < name.size() && name[at + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(unit, name[at + 1]);
            characters.append(printable(code) ? Character{name.mid(at++, 2)} : escape(escapedBytes(code)));
        } else if (unit.unicode() >= 0xdc80 && unit.unicode() <= 0xdcff) {
            // A byte that is not UTF-8, as nameFromBytes keeps it.
            characters.append(escape(octalEscape(uchar(unit.unicode() & 0xff))));
        } else if (unit.isSurrogate() || !printable(unit.unicode())) {
            characters.append(escape(escapedBytes(unit.unicode())));
        } else {
            characters.append({QString(unit)});
        }
    }
    return characters;
}

QString inSingleQuotes(const QList<Character>& characters)
{
    QString quoted(u'\'');
    bool inEscapes = false;
    for (const Character& character : characters) {
        if (character.escaped) {
            if (!inEscapes)
                quoted += QStringLiteral("'$'");
            inEscapes = true;
        } else if (character.text == u"'") {
            // Ends whichever quotes are open.
            quoted += QStringLiteral("'\\'");
            inEscapes = false;
        } else if (inEscapes) {
            quoted += QStringLiteral("''");
            inEscapes = false;
        }
        quoted += character.text;
    }
    return quoted + u'\'';
}

} // namespace

QString shellQuoted(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("''");
    const QList<Character> characters = charactersOf(name);
    bool special = false;
    bool plainInDoubleQuotes = true;
    for (const Character& character : characters) {
        special = special || character.special;
        plainInDoubleQuotes = plainInDoubleQuotes && character.plainInDoubleQuotes;
    }
    if (!special)
        return name;
    // An apostrophe is common enough in a name to be spared the '\'' of single quotes.
    if (plainInDoubleQuotes && name.contains(u'\''))
        return u'"' + name + u'"';
    return inSingleQuotes(characters);
}
