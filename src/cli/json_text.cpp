/*
 * Builds a JSON string by copying stretches of plain text as UTF-8 and writing an escape for each
 * unit that cannot stand as it is.
 */
#include "json_text.h"

namespace {

void appendEscape(QByteArray& json, char16_t unit)
{
    static const char digits[] = "0123456789abcdef";
    json += "\\u";
    // Highest four bits first: 0x1f gives the digits 001f.
    for (int shift = 12; shift >= 0; shift -= 4)
        json += digits[(unit >> shift) & 0xF];
}

bool needsEscape(QStringView text, qsizetype at)
{
    const QChar unit = text[at];
    if (unit.unicode() < 0x20 || unit == u'"' || unit == u'\\')
        return true;
    // Half of a surrogate pair is plain only beside its other half; a lone one has no UTF-8 form,
    // so toUtf8() would lose it.
    if (unit.isHighSurrogate())
        return at + 1 == text.size() || !text[at + 1].isLowSurrogate();
    return unit.isLowSurrogate() && (at == 0 || !text[at - 1].isHighSurrogate());
}

} // namespace

void appendJsonString(QByteArray& json, const QString& text)
{
    json += '"';
    qsizetype plainFrom = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!needsEscape(text, at))
            continue;
        // Neither half of a pair needs an escape, so a stretch never ends between the two.
        json += QStringView(text).mid(plainFrom, at - plainFrom).toUtf8();
        const char16_t unit = text[at].unicode();
        if (unit == u'"' || unit == u'\\')
            json += '\\' + QByteArray(1, char(unit));
        else
            appendEscape(json, unit);
        plainFrom = at + 1;
    }
    json += QStringView(text).mid(plainFrom).toUtf8();
    json += '"';
}
