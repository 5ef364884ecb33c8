/*
 * Checks the scrambling of text byte by byte: fixed results for short inputs, the way back, and
 * the callback that runs along with it.
 */
#include "test_registry.h"

#include "samples/scramble.h"

#include <QTest>

namespace {

const QString kKey = QString::fromUtf16(kDefaultScrambleKey);
const auto noEvents = [] {};

} // namespace

class ScrambleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shiftsEachByteByTheCyclingKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("below 256") << u"abc"_qs << QByteArray("\xd2\xd7\xd2");
        // The rows around this one show the first key byte moving "a" from 0x61 to 0xd2, a shift
        // of 0x71. Here 0xc3 plus 0x71 is 0x134, past 255, and comes out as 0x35: 255 is taken
        // off, not 256, which keeps the result from being 0.
        QTest::newRow("wraps past 255") << QString::fromUtf8("\xc3\xa9") << QByteArray("\x35\x1f");
        // The ninth byte is 0xd2 again, like the first.
        QTest::newRow("key cycles after eight") << u"aaaaaaaaa"_qs << QByteArray("\xd2\xd6\xd0\xd3\xd7\xc2\xcd\xc6\xd2");
    }
    void shiftsEachByteByTheCyclingKey()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, scrambled);
        QCOMPARE(ScrambleText(text, kKey, noEvents), QString::fromLatin1(scrambled));
    }

    void unscramblingGivesBackTheText_data()
    {
        QTest::addColumn<QString>("text");
        QString everyCode;
        for (char16_t code = 1; code <= 255; ++code)
            everyCode.append(QChar(code));
        QTest::newRow("every code from 1 to 255") << everyCode;
        QTest::newRow("non-ASCII paths") << u"/home/zoë/Ünïcode/文件.txt|/tmp/ä b/ø.md"_qs;
        // An unpaired surrogate has no UTF-8 form of its own, so an ordinary conversion would lose
        // it.
        QTest::newRow("a name that is not UTF-8") << u"/tmp/a"_qs + QChar(0xDCFF) + u"b|/tmp/c"_qs;
        QTest::newRow("empty") << QString();
    }
    void unscramblingGivesBackTheText()
    {
        QFETCH(QString, text);
        const QString scrambled = ScrambleText(text, kKey, noEvents);
        for (QChar c : scrambled)
            QVERIFY(c.unicode() >= 1 && c.unicode() <= 255);
        QCOMPARE(UnscrambleText(scrambled, kKey, noEvents), text);
        // Empty text has no bytes to shift, so a different key cannot show there.
        QVERIFY(UnscrambleText(scrambled, u"another"_qs, noEvents) != text || text.isEmpty());
    }

    void eventsRunOncePerCharacter()
    {
        int runs = 0;
        ScrambleText(u"a/é"_qs, kKey, [&] { ++runs; });
        QCOMPARE(runs, 4); // four bytes in UTF-8
    }
};

TRESSALINE_REGISTER_TEST(ScrambleTest)
#include "scramble_test.moc"
