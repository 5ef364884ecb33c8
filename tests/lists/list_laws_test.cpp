/*
 * Builds random byte strings from name pieces and checks two properties with them. The splitter's
 * entries must fit the bytes of the file and must not depend on how the file is cut, and a
 * dropped, percent-encoded file URL must give back the same name.
 */
#include "law_inputs.h"
#include "test_registry.h"

#include "laws/list_split_law.h"

#include "core/name_bytes.h"
#include "lists/dropped_paths.h"
#include "lists/list_text_splitter.h"

#include <QMimeData>
#include <QTest>

class ListLawsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The entries give the file back, wherever the reads happen to cut it.
    void entriesGiveTheFileBack()
    {
        std::vector<std::string> pieces = kNamePieces;
        // Strings with a NUL are built by length, since a plain literal would end at the first
        // one. The four-byte piece is CR LF as little-endian UTF-16 writes it.
        pieces.insert(pieces.end(), {"\r", "\n", "\r\n", "\xef\xbb\xbf", "\xff\xfe", "\xfe\xff",
                                     std::string(1, '\0'), std::string("\r\0\n\0", 4)});
        QVERIFY(rc::check([&] {
            const QByteArray file = bytesOf(*piecesOf(pieces));
            // The upper bound is exclusive, so pieces are 1 to 8 bytes long; a size of 1 parts CR
            // from LF.
            const auto pieceSize = *rc::gen::inRange<qsizetype>(1, 9);
            ListTextSplitter whole;
            QStringList entries;
            whole.feed(file, entries);
            whole.finish(entries);
            RC_ASSERT(listEntriesBreakTheFile(file, entries).isEmpty());

            ListTextSplitter inPieces;
            QStringList entriesInPieces;
            for (qsizetype at = 0; at < file.size(); at += pieceSize)
                inPieces.feed(QByteArrayView(file).sliced(at, std::min(pieceSize, file.size() - at)),
                              entriesInPieces);
            inPieces.finish(entriesInPieces);
            RC_ASSERT(entriesInPieces == entries);
        }));
    }

    // A file manager writes a name that is not UTF-8 as the escapes of its bytes.
    void droppedNamesKeepTheirBytes()
    {
        std::vector<std::string> pieces = kNamePieces;
        pieces.insert(pieces.end(), {" ", "%", "#", "?", "+"});
        QVERIFY(rc::check([&] {
            const QByteArray name = bytesOf(*piecesOf(pieces));
            // An empty name would leave the URL pointing at the folder, so such a case is
            // discarded, not failed.
            RC_PRE(!name.isEmpty());
            QMimeData drop;
            drop.setData(u"text/uri-list"_qs, "file:///tmp/" + name.toPercentEncoding() + "\r\n");
            RC_ASSERT(droppedPaths(&drop) == QStringList{u"/tmp/"_qs + nameFromBytes(name)});
        }));
    }
};

TRESSALINE_REGISTER_TEST(ListLawsTest)
#include "list_laws_test.moc"
