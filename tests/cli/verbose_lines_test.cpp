#include "test_registry.h"

#include "cli/verbose_lines.h"

#include <QTest>

// The lines of -v in plan order, each held back only by copies before it that have no
// outcome yet.
class VerboseLinesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachLineIsDueOnceEveryCopyBeforeItHasItsOutcome_data()
    {
        QTest::addColumn<QStringList>("told"); // "ID RESULT" of each outcome, in the order told
        QTest::addColumn<QStringList>("due"); // the ids whose lines each one makes due
        QTest::addColumn<QString>("rest"); // those held back at the end
        QTest::newRow("in order") << QStringList{u"0 copied"_qs, u"1 copied"_qs}
                                  << QStringList{u"0"_qs, u"1"_qs} << QString();
        QTest::newRow("a copy under way holds back those after it")
            << QStringList{u"1 copied"_qs, u"2 copied"_qs, u"0 copied"_qs, u"3 copied"_qs}
            << QStringList{QString(), QString(), u"0 1 2"_qs, u"3"_qs} << QString();
        QTest::newRow("copies kept or not made have no line, but are waited for")
            << QStringList{u"2 copied"_qs, u"0 kept"_qs, u"1 not copied"_qs}
            << QStringList{QString(), QString(), u"2"_qs} << QString();
        QTest::newRow("an outcome told again is left out")
            << QStringList{u"0 copied"_qs, u"0 damaged"_qs, u"2 copied"_qs, u"2 damaged"_qs}
            << QStringList{u"0"_qs, QString(), QString(), QString()} << u"2"_qs;
        QTest::newRow("copies never begun leave the rest for the end")
            << QStringList{u"0 copied"_qs, u"3 copied"_qs, u"5 not copied"_qs, u"6 copied"_qs}
            << QStringList{u"0"_qs, QString(), QString(), QString()} << u"3 6"_qs;
    }
    void eachLineIsDueOnceEveryCopyBeforeItHasItsOutcome()
    {
        QFETCH(QStringList, told);
        QFETCH(QStringList, due);
        using Result = RunRecord::Result;
        const QHash<QString, Result> results{{u"copied"_qs, Result::Copied},
                                             {u"kept"_qs, Result::Kept},
                                             {u"not copied"_qs, Result::NotCopied},
                                             {u"damaged"_qs, Result::Damaged}};
        // Each copy's source is named by its id, so that a line tells whose it is.
        const auto ids = [](const QStringList& lines) {
            QStringList named;
            for (const QString& line : lines)
                named.append(line.section(u' ', 0, 0).sliced(1));
            return named.join(u' ');
        };
        VerboseLines lines;
        QStringList madeDue;
        for (const QString& outcome : told) {
            const QString id = outcome.section(u' ', 0, 0);
            RunRecord::Outcome copy;
            copy.source = u"/"_qs + id;
            copy.target = u"/d/"_qs + id;
            copy.result = results.value(outcome.section(u' ', 1));
            madeDue.append(ids(lines.take(id.toLongLong(), copy)));
        }
        QCOMPARE(madeDue, due);
        QTEST(ids(lines.rest()), "rest");
        QVERIFY(lines.rest().isEmpty());
    }
};

TRESSALINE_REGISTER_TEST(VerboseLinesTest)
#include "verbose_lines_test.moc"
