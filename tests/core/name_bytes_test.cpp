/*
 * Checks the conversion between a file name's bytes and its text in both directions. Valid UTF-8
 * becomes ordinary characters, while each byte that cannot be decoded becomes the low surrogate
 * U+DC00 plus its value, which leads back to that byte. Fixed rows pin the mapping, random bytes
 * look for two names sharing a text, and the last rows hold text that must be refused.
 */
#include "test_registry.h"

#include "core/name_bytes.h"

#include <QRandomGenerator>
#include <QHash>
#include <QTest>

class NameBytesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namesTurnBackIntoTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("report.txt") << u"report.txt"_qs;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80")
                               << u"café 日 😀"_qs;
        QTest::newRow("a stray byte") << QByteArray("a\xff") << QStringView(u"a\xDCff").toString();
        QTest::newRow("two stray bytes") << QByteArray("\xfe\xff") << QStringView(u"\xDCfe\xDCff").toString();
        QTest::newRow("truncated sequence") << QByteArray("\xe6\x97") << QStringView(u"\xDCe6\xDC97").toString();
        // Decoded loosely, C0 AF would give a slash and change the path, so both bytes count as
        // stray.
        QTest::newRow("over-long slash") << QByteArray("\xc0\xaf") << QStringView(u"\xDCc0\xDCaf").toString();
        // ED B2 80 would decode to U+DC80, which already stands for the lone byte 80, and two
        // names would share one text.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80")
                                           << QStringView(u"\xDCed\xDCb2\xDC80").toString();
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                       << QStringView(u"\xDCf4\xDC90\xDC80\xDC80").toString();
        QTest::newRow("a stray byte after a character off the basic plane")
            << QByteArray("\xf0\x9f\x98\x80\x80") << QStringView(u"😀\xDC80").toString();
    }
    void namesTurnBackIntoTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(nameFromBytes(bytes), text);
        QCOMPARE(bytesFromName(text), std::optional<QByteArray>(bytes));
    }

    // Different names never become the same text, whatever their bytes.
    void randomBytesSurviveTheRoundTrip()
    {
        QRandomGenerator random(20261213);
        QHash<QString, QByteArray> seen;
        for (int i = 0; i < 2000; ++i) {
            QByteArray bytes(int(random.bounded(1, 12)), Qt::Uninitialized);
            // Zero is left out because text with a NUL has no bytes to go back to.
            for (char& byte : bytes)
                byte = char(random.bounded(1, 256));
            const QString text = nameFromBytes(bytes);
            QCOMPARE(bytesFromName(text), std::optional<QByteArray>(bytes));
            // A text not seen before yields the default, bytes itself, and passes; a repeated text
            // must have come from equal bytes.
            QVERIFY(seen.value(text, bytes) == bytes);
            seen.insert(text, bytes);
        }
    }

    void textThatNoBytesStandForHasNoName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("NUL") << u"a"_qs + QChar(0);
        QTest::newRow("lone high surrogate") << u"a"_qs + QChar(0xd800);
        // U+DC41 would mean the byte 41, but that is a plain ASCII A and never stray, so taking it
        // would give A a second spelling.
        QTest::newRow("low surrogate no byte stands for") << u"a"_qs + QChar(0xdc41);
    }
    void textThatNoBytesStandForHasNoName()
    {
        QFETCH(QString, text);
        QCOMPARE(bytesFromName(text), std::nullopt);
    }
};

TRESSALINE_REGISTER_TEST(NameBytesTest)
#include "name_bytes_test.moc"
