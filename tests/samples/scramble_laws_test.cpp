/*
 * Checks with random names that unscrambling with the same key undoes scrambling.
 */
#include "law_inputs.h"
#include "test_registry.h"

#include "core/name_bytes.h"
#include "samples/scramble.h"

#include <QTest>

class ScrambleLawsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The record holds paths the folder listing read, names that are not UTF-8 included.
    void recordsComeBackFromScrambling()
    {
        std::vector<std::string> pieces = kNamePieces;
        // A record joins paths with "|", so its random text gets both separators; the key is drawn
        // from the name pieces without these additions.
        pieces.insert(pieces.end(), {"/", "|"});
        QVERIFY(rc::check([&] {
            const QString record = nameFromBytes(bytesOf(*piecesOf(pieces)));
            const QString key = nameFromBytes(bytesOf(*piecesOf(kNamePieces)));
            const auto noEvents = [] {};
            RC_ASSERT(UnscrambleText(ScrambleText(record, key, noEvents), key, noEvents) == record);
        }));
    }
};

TRESSALINE_REGISTER_TEST(ScrambleLawsTest)
#include "scramble_laws_test.moc"
