#include "fake_file_system.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "test_registry.h"

#include "platform/native_file_system.h"
#include "lists/list_text_file.h"
#include "lists/list_text_splitter.h"

#include <QTemporaryDir>
#include <QTest>

#include <system_error>

namespace {

// The callback appends, so the result is complete however many calls the loader makes. If the load
// throws, the entries collected so far are lost with the local list.
QStringList loadFrom(FileSystem& fs, Dialogs& dialogs, const QString& path)
{
    QStringList loaded;
    LoadListFromTextFile(fs, dialogs, path, [&](const QStringList& entries) { loaded += entries; });
    return loaded;
}

} // namespace

class ListTextFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lineRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        const QStringList ab{u"C:\\a.txt"_qs, u"C:\\b.txt"_qs};
        QTest::newRow("CR LF") << QByteArray("C:\\a.txt\r\nC:\\b.txt\r\n") << ab;
        QTest::newRow("CR") << QByteArray("C:\\a.txt\rC:\\b.txt\r") << ab;
        QTest::newRow("LF, the final one ends the last line")
            << QByteArray("C:\\a.txt\nC:\\b.txt\n") << ab;
        QTest::newRow("no final terminator") << QByteArray("C:\\a.txt\r\nC:\\b.txt") << ab;
        QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd")
                               << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
        QTest::newRow("LF CR is two terminators")
            << QByteArray("a\n\rb") << QStringList{u"a"_qs, QString(), u"b"_qs};
        QTest::newRow("empty lines inside stay")
            << QByteArray("a\r\n\r\nb\n\nc\r\n")
            << QStringList{u"a"_qs, QString(), u"b"_qs, QString(), u"c"_qs};
        QTest::newRow("an empty line before the final LF")
            << QByteArray("a\r\n\n") << QStringList{u"a"_qs, QString()};
        QTest::newRow("blanks are kept") << QByteArray(" a \t\r\n") << QStringList{u" a \t"_qs};
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("a lone CR LF is one empty entry")
            << QByteArray("\r\n") << QStringList{QString()};
        QTest::newRow("a lone LF is one empty entry") << QByteArray("\n") << QStringList{QString()};
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                               "C:\\a.txt\r\nC:\\b.txt\r\n")
                                                 << ab;
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << QStringList();
        QTest::newRow("a mark later on stays") << QByteArray("a\n\xEF\xBB\xBF"
                                                             "b")
                                               << QStringList{u"a"_qs, u"\uFEFFb"_qs};
        QTest::newRow("UTF-8 names")
            << QByteArray("/t/r\xc3\xa9sum\xc3\xa9.txt\n") << QStringList{u"/t/résumé.txt"_qs};
        QTest::newRow("bytes that are not UTF-8 keep their own characters")
            << QByteArray("x\xff\xfey.txt\r\nz.txt")
            << QStringList{QStringView(u"x\xDCFF\xDCFEy.txt").toString(), u"z.txt"_qs};
        // Editors save "Unicode" text as UTF-16 with its byte-order mark.
        const auto utf16 = [](QStringView text, bool bigEndian) {
            QByteArray bytes(bigEndian ? "\xfe\xff" : "\xff\xfe");
            for (const QChar c : text) {
                const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
                bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
            }
            return bytes;
        };
        QTest::newRow("UTF-16, little end first")
            << utf16(u"/t/résumé.txt\r\n/t/日本.txt\r\n", false)
            << QStringList{u"/t/résumé.txt"_qs, u"/t/日本.txt"_qs};
        QTest::newRow("UTF-16, big end first") << utf16(u"a\n\nb", true)
                                               << QStringList{u"a"_qs, QString(), u"b"_qs};
        QTest::newRow("only a UTF-16 mark") << utf16(u"", false) << QStringList();
    }
    void lineRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"list.txt"_qs);
        QVERIFY(writeFile(path, bytes));
        NativeFileSystem fs;
        ScriptedDialogs dialogs;
        QCOMPARE(loadFrom(fs, dialogs, path), entries);
        QVERIFY(dialogs.shown().isEmpty());

        // However the reads cut the bytes, CR LF pairs and characters included.
        ListTextSplitter splitter;
        QStringList byteByByte;
        for (char byte : bytes)
            splitter.feed(QByteArrayView(&byte, 1), byteByByte);
        splitter.finish(byteByByte);
        QCOMPARE(byteByByte, entries);
    }

    void aFiftyMegabyteLineIsOneEntry()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"huge.txt"_qs);
        QByteArray line(50 * 1024 * 1024, 'x');
        line.append("\r\nlast");
        QVERIFY(writeFile(path, line));
        // The bytes are on disk by now, so the big buffer is given up before the load needs memory
        // for its own text.
        line.clear();
        NativeFileSystem fs;
        ScriptedDialogs dialogs;
        const QStringList loaded = loadFrom(fs, dialogs, path);
        QCOMPARE(loaded.size(), 2);
        QCOMPARE(loaded[0].size(), 50 * 1024 * 1024);
        QCOMPARE(loaded[1], u"last"_qs);
    }

    // A file that is no text list of names (a program, an image, text in a coding the
    // reader does not know) is refused whole, with the command line's words for why.
    void aFileThatIsNotTextIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        quint32 state = 12345;
        for (char& byte : noise) {
            state = state * 1103515245u + 12345u;
            byte = char(state >> 24);
        }
        QTest::newRow("binary data") << noise << u"it holds NUL bytes"_qs;
        QTest::newRow("a NUL byte in text") << QByteArray("C:\\a.txt\0\r\nC:\\b.txt\r\n", 20)
                                            << u"it holds NUL bytes"_qs;
        QTest::newRow("mostly bytes that are not UTF-8")
            << QByteArray("\xc0\xc1\xf5\xf6\xf7\xf8ab\r\n") << u"it looks like binary data, not text"_qs;
        QTest::newRow("UTF-32") << QByteArray("\0\0\xfe\xff\0\0\0a", 8)
                                << u"it is UTF-16 or UTF-32 text (save it as UTF-8)"_qs;
    }
    void aFileThatIsNotTextIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        FakeFileSystem fs;
        fs.addFile(u"C:\\blob.bin"_qs, bytes);
        ScriptedDialogs dialogs;
        dialogs.answerMessage();
        QCOMPARE(loadFrom(fs, dialogs, u"C:\\blob.bin"_qs), QStringList());
        QCOMPARE(dialogs.messageTexts(), QStringList{u"C:\\blob.bin: not a list of names: "_qs + why});
    }

    void aMissingFileSaysSoAndAddsNothing()
    {
        FakeFileSystem fs;
        ScriptedDialogs dialogs;
        dialogs.setApplicationTitle(u"Tressaline"_qs);
        // The answer has to be in place before the load, because the message box is shown while
        // the load runs.
        dialogs.answerMessage();
        QVERIFY(loadFrom(fs, dialogs, u"C:\\gone.txt"_qs).isEmpty());
        QCOMPARE(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        QCOMPARE(box.text, u"File not found"_qs);
        QCOMPARE(box.title, u"Tressaline"_qs);
        QCOMPARE(box.icon, Dialogs::Icon::None);
        QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    }

    void aReadFailureKeepsWhatWasReadAndReachesTheCaller()
    {
        FakeFileSystem fs;
        const QString path = u"C:\\lists\\locked.txt"_qs;
        fs.addFile(path, "C:\\a.txt\r\nC:\\b.txt\r\nC:\\c.txt\r\n");
        // Each line takes 10 bytes, so the limit of 24 leaves four bytes of the third line, which
        // must not turn up as an entry.
        fs.failReadingAfter(path, 24); // two lines and part of the third
        ScriptedDialogs dialogs;
        // The list lives outside the call that throws, so what arrived before the failure can
        // still be compared.
        QStringList loaded;
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            LoadListFromTextFile(fs, dialogs, path, [&](const QStringList& e) { loaded += e; }));
        QCOMPARE(loaded, (QStringList{u"C:\\a.txt"_qs, u"C:\\b.txt"_qs}));
    }

    // A missing file ends in a message box, but a folder makes the load throw to its caller.
    void aFolderCannotBeOpened()
    {
        QTemporaryDir folder;
        NativeFileSystem fs;
        ScriptedDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(std::system_error, loadFrom(fs, dialogs, folder.path()));
    }
};

TRESSALINE_REGISTER_TEST(ListTextFileTest)
#include "list_text_file_test.moc"
