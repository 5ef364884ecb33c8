/*
 * Checks HasBadCharacters against two tables of names, one under Windows rules and one under POSIX
 * rules. Windows rules judge each code point by what it is, while POSIX rules ask only whether
 * bytes can stand for the text, so a question mark, a tab or code 128 is bad in the first table
 * and fine in the second.
 */
#include "test_registry.h"

#include "core/name_bytes.h"
#include "folders/subfolder_walk.h"

#include <QTest>

class BadCharactersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowsNamesAreJudgedByCodePoint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bad");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("plain") << u"Reports 2021"_qs << false;
        QTest::newRow("accents and CJK") << u"Café 日本"_qs << false;
        QTest::newRow("en dash is a printable code point here") << u"a\u2013b"_qs << false;
        // 160 comes right after the bad run that ends at 159, so this row and the one for 159 pin
        // the upper end.
        QTest::newRow("no-break space 160") << u"a\u00a0b"_qs << false;
        QTest::newRow("question mark") << u"what?"_qs << true;
        QTest::newRow("tab") << u"a\tb"_qs << true;
        QTest::newRow("code 31") << u"a"_qs + QChar(31) << true;
        QTest::newRow("delete 127") << u"a"_qs + QChar(127) << true;
        QTest::newRow("code 128") << u"a"_qs + QChar(128) << true;
        QTest::newRow("code 159") << u"a"_qs + QChar(159) << true;
        // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so the name under test holds
        // that replacement character.
        QTest::newRow("bytes that are not UTF-8") << QString::fromUtf8("bad\xff\xfe") << true;
        QTest::newRow("lone surrogate") << u"a"_qs + QChar(0xd800) << true;
        // Two QChars make up one code point here; judged singly, each would be a lone surrogate as
        // in the row above.
        QTest::newRow("character outside the basic plane") << u"note 😀"_qs << false;
    }

    void windowsNamesAreJudgedByCodePoint()
    {
        QFETCH(QString, name);
        QTEST(HasBadCharacters(name, PathStyle::windows()), "bad");
    }

    // Here every byte but NUL may stand in a name; only text that no bytes stand for is bad.
    void posixNamesAreBadOnlyWhenNoBytesStandForThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bad");
        QTest::newRow("question mark") << u"what?"_qs << false;
        QTest::newRow("tab") << u"a\tb"_qs << false;
        QTest::newRow("code 128") << u"a"_qs + QChar(128) << false;
        // nameFromBytes keeps such bytes recoverable where fromUtf8 would lose them, so the name
        // still stands for a real one.
        QTest::newRow("bytes that are not UTF-8")
            << nameFromBytes(QByteArrayView("bad\xff\xfe")) << false;
        QTest::newRow("lone high surrogate") << u"a"_qs + QChar(0xd800) << true;
        QTest::newRow("NUL") << u"a"_qs + QChar(0) << true;
    }
    void posixNamesAreBadOnlyWhenNoBytesStandForThem()
    {
        QFETCH(QString, name);
        QTEST(HasBadCharacters(name, PathStyle::posix()), "bad");
    }
};

TRESSALINE_REGISTER_TEST(BadCharactersTest)
#include "bad_characters_test.moc"
