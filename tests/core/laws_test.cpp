/*
 * Checks on generated input that name bytes survive the trip to text and back, and that the
 * wildcard matcher agrees with a reference matcher, with random pieces joined into bytes for both.
 */
#include "law_inputs.h"
#include "test_registry.h"

#include "laws/wildcard_reference.h"

#include "core/name_bytes.h"
#include "core/wildcard_match.h"

#include <QTest>

class CoreLawsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyNameTurnsBackIntoItsBytes()
    {
        QVERIFY(rc::check([] {
            const QByteArray name = bytesOf(*piecesOf(kNamePieces));
            // The optional is compared whole, so a refusal to convert back fails the check too.
            RC_ASSERT(bytesFromName(nameFromBytes(name)) == std::optional<QByteArray>(name));
        }));
    }

    void wildcardsAgreeWithThePlainReading()
    {
        // Letters with and without case, off the basic plane too, and a byte that is not UTF-8.
        const std::vector<std::string> letters{"a", "A", "b", ".", "\xc3\xa9", "\xc3\x89",
                                               "\xf0\x9f\x98\x80", "\xf0\x90\x90\x80",
                                               "\xf0\x90\x90\xa8", "\xff"};
        std::vector<std::string> patternPieces = letters;
        // Wildcards go into the patterns and not into the names, and *.* is also drawn as one
        // piece so that it turns up often.
        patternPieces.insert(patternPieces.end(), {"*", "?", "*.*"});
        QVERIFY(rc::check([&] {
            const QString name = nameFromBytes(bytesOf(*piecesOf(letters)));
            const QString pattern = nameFromBytes(bytesOf(*piecesOf(patternPieces)));
            RC_ASSERT(wildcardMatches(name, pattern) == referenceWildcardMatches(name, pattern));
        }));
    }
};

TRESSALINE_REGISTER_TEST(CoreLawsTest)
#include "laws_test.moc"
