#include "test_registry.h"

#include "copy/run_claims.h"

#include <QTest>

namespace {

// A target in the folder `same` (spelled `prefix`), named by the last name of `path`.
RunTarget target(qint32 prefix, qint32 same, const QString& path, bool ignoresCase = false)
{
    return {prefix, same, qint32(path.lastIndexOf(u'/') + 1), ignoresCase, path};
}

const FileIdentity kFirst{1, 10};
const FileIdentity kSecond{1, 20};

} // namespace

class RunClaimsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Targets meet by folder and name, whatever path their name was taken from and however
    // their folder was spelled.
    void aTargetIsKnownByItsFolderAndName()
    {
        RunClaims claims;
        claims.claim(target(0, 0, u"/src/a.txt"_qs), kFirst, u"/src/a.txt"_qs, 1);
        QCOMPARE(claims.sourceAt(target(5, 0, u"/other/a.txt"_qs)), kFirst);
        QCOMPARE(claims.sourceAt(target(0, 0, u"/src/A.txt"_qs)), std::nullopt);
        QCOMPARE(claims.sourceAt(target(1, 1, u"/src/a.txt"_qs)), std::nullopt);
    }

    // Where the folder ignores case, names in any case are one target ("ǅ" folds with "ǆ").
    void aFolderThatIgnoresCaseHasOneTargetForEveryCase()
    {
        RunClaims claims;
        claims.claim(target(0, 0, u"/src/Straße ǅ.TXT"_qs, true), kFirst, u"/src/Straße ǅ.TXT"_qs, 1);
        QCOMPARE(claims.sourceAt(target(1, 0, u"/other/STRAẞE ǆ.txt"_qs, true)), kFirst);
        QCOMPARE(claims.sourceAt(target(1, 0, u"/other/strasse ǆ.txt"_qs, true)), std::nullopt);
        QCOMPARE(claims.sourceAt(target(0, 1, u"/src/straße ǆ.txt"_qs, true)), std::nullopt);
        claims.release(target(2, 0, u"/x/straße ǅ.txt"_qs, true));
        QCOMPARE(claims.sourceAt(target(0, 0, u"/src/Straße ǅ.TXT"_qs, true)), std::nullopt);
    }

    void aReleasedTargetIsFreeAndMayBeClaimedAgain()
    {
        RunClaims claims;
        const RunTarget at = target(0, 0, u"/src/a.txt"_qs);
        claims.claim(at, kFirst, u"/src/a.txt"_qs, 1);
        claims.release(at);
        QCOMPARE(claims.sourceAt(at), std::nullopt);
        claims.claim(at, kSecond, u"/src/b/a.txt"_qs, 2);
        QCOMPARE(claims.sourceAt(at), kSecond);
        QCOMPARE(claims.copies({1}).size(), 0);
    }

    // The copies asked for come in the order they were claimed, each with its own source and
    // the target as the row spelled it, also where the name was not the source's.
    void copiesAreListedInClaimOrderWithTheirSources()
    {
        RunClaims claims;
        for (qint64 id = 0; id < 50; ++id) {
            const QString source = u"/src/f%1"_qs.arg(id);
            claims.claim(target(0, 0, source), {2, quint64(id)}, source, id);
        }
        claims.claim(target(1, 0, u"/dest/renamed"_qs), kFirst, u"/src/original"_qs, 50);
        const QList<RunClaims::Copy> copies = claims.copies({50, 7, 31, 99});
        QCOMPARE(copies.size(), 3);
        QCOMPARE(copies[0].id, 7);
        QCOMPARE(copies[0].source, u"/src/f7"_qs);
        QCOMPARE(copies[0].target.name(), u"f7");
        QCOMPARE(copies[1].id, 31);
        QCOMPARE(copies[2].source, u"/src/original"_qs);
        QCOMPARE(copies[2].target.prefix, 1);
        QCOMPARE(copies[2].target.name(), u"renamed");
    }
};

TRESSALINE_REGISTER_TEST(RunClaimsTest)
#include "run_claims_test.moc"
