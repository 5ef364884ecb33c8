#include "scramble.h"

#include "core/name_bytes.h"

#include <QByteArray>

namespace {

// Both directions walk the bytes with a cycling key; only the shift differs.
template <typename Shift>
QByteArray shiftBytes(const QByteArray& bytes, const QByteArray& key, const std::function<void()>& letEventsRun,
                      Shift shift)
{
    QByteArray result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        letEventsRun();
        result[i] = char(shift(quint8(bytes[i]), quint8(key[i % key.size()])));
    }
    return result;
}

// The record holds paths the folder listing read, whose bytes that are not UTF-8 stand in the
// text as escapes: they are scrambled as those very bytes, so they come back as the same escapes.
QByteArray bytesOfText(const QString& text)
{
    return bytesFromName(text).value_or(text.toUtf8());
}

} // namespace

QString ScrambleText(const QString& text, const QString& key, const std::function<void()>& letEventsRun)
{
    if (key.isEmpty())
        return text;
    return QString::fromLatin1(shiftBytes(bytesOfText(text), key.toUtf8(), letEventsRun, [](int c, int k) {
        const int s = c + k;
        return s > 255 ? s - 255 : s;
    }));
}

QString UnscrambleText(const QString& text, const QString& key, const std::function<void()>& letEventsRun)
{
    if (key.isEmpty())
        return text;
    return nameFromBytes(shiftBytes(text.toLatin1(), key.toUtf8(), letEventsRun, [](int c, int k) {
        const int d = c - k;
        return d < 1 ? d + 255 : d;
    }));
}
