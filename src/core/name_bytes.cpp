#include "name_bytes.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence starting at `at`, or 0 when it is not one. Over-long
// forms, encoded surrogates and code points past U+10FFFF are not valid.
int validSequenceLength(const unsigned char* at, const unsigned char* end)
{
    // The first byte is read unchecked, so `at` must be before `end`; later bytes are read only
    // after `left` has been tested.
    const unsigned char lead = at[0];
    if (lead < 0x80)
        return 1;
    const auto left = end - at;
    // Leads C0 and C1 are left out because they could only begin over-long ASCII: C1 81 would
    // decode to 41.
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && isContinuation(at[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(at[1]) || !isContinuation(at[2]))
            return 0;
        // E0 80 80 would be an over-long form, and ED A0 80 would decode to the surrogate U+D800.
        if ((lead == 0xE0 && at[1] < 0xA0) || (lead == 0xED && at[1] > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(at[1]) || !isContinuation(at[2]) || !isContinuation(at[3]))
            return 0;
        // F0 followed by less than 90 is over-long; F4 90 80 80 would be U+110000, one past the
        // last code point.
        if ((lead == 0xF0 && at[1] < 0x90) || (lead == 0xF4 && at[1] > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

// Trusts `length` to come from validSequenceLength and tests nothing itself. E2 82 AC gives 2000 +
// 80 + 2C = U+20AC.
char32_t decodeSequence(const unsigned char* at, int length)
{
    switch (length) {
    case 1:
        return at[0];
    case 2:
        return char32_t(at[0] & 0x1F) << 6 | (at[1] & 0x3F);
    case 3:
        return char32_t(at[0] & 0x0F) << 12 | char32_t(at[1] & 0x3F) << 6 | (at[2] & 0x3F);
    default:
        return char32_t(at[0] & 0x07) << 18 | char32_t(at[1] & 0x3F) << 12
               | char32_t(at[2] & 0x3F) << 6 | (at[3] & 0x3F);
    }
}

void appendUtf8(QByteArray& out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | (code >> 6)));
        out.append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | (code >> 12)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | (code >> 18)));
        out.append(char(0x80 | ((code >> 12) & 0x3F)));
        out.append(char(0x80 | ((code >> 6) & 0x3F)));
        out.append(char(0x80 | (code & 0x3F)));
    }
}

// Nearly every name and path is plain ASCII, which stands for itself either way.
bool isAscii(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if ((static_cast<unsigned char>(byte) & 0x80) != 0)
            return false;
    }
    return true;
}

} // namespace

QString nameFromBytes(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at != end) {
        const int length = validSequenceLength(at, end);
        if (length == 0) {
            text.append(QChar(char16_t(kEscapeBase + *at)));
            ++at;
            continue;
        }
        const char32_t code = decodeSequence(at, length);
        if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
        at += length;
    }
    return text;
}

std::optional<QByteArray> bytesFromName(QStringView text)
{
    QByteArray ascii(text.size(), Qt::Uninitialized);
    char* out = ascii.data();
    qsizetype plain = 0;
    for (; plain < text.size(); ++plain) {
        const char16_t unit = text[plain].unicode();
        if (unit == 0 || unit >= 0x80)
            break;
        out[plain] = char(unit);
    }
    if (plain == text.size())
        return ascii;
    if (text[plain].unicode() == 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit == 0)
            return std::nullopt;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes.append(char(unit - kEscapeBase));
        } else if (QChar::isSurrogate(unit)) {
            return std::nullopt;
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}
