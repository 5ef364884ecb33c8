/*
 * Checks the plan that pairs each source with each destination and words every pair as a row. The
 * plan takes both lists and a path style, counts its rows as sources times destinations, and gives
 * a row by index either as text or as separate paths. One table compares whole lists of row texts,
 * another compares the two-part target with a path joined and collapsed by the path helpers. The
 * last test asks for a row count beyond the range of an int.
 */
#include "test_registry.h"

#include "core/path_helpers.h"
#include "core/preview_plan.h"

#include <QTest>

Q_DECLARE_METATYPE(PathStyle)

namespace {

// Asks for each row by its index and collects the texts, so the order and the number of rows are
// compared along with the wording.
QStringList rowsOf(const PreviewPlan& plan)
{
    QStringList rows;
    for (qint64 i = 0; i < plan.rowCount(); ++i)
        rows.append(plan.rowText(i));
    return rows;
}

// Spells out the expected wording from paths the table gives in full, without using the plan's own
// joining.
QString row(const QString& source, const QString& target)
{
    return source + u" will be copied to "_qs + target;
}

} // namespace

class PreviewPlanTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pairsEverySourceWithEveryDestination_data()
    {
        QTest::addColumn<PathStyle>("style");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("destinations");
        QTest::addColumn<QStringList>("rows");
        const auto win = PathStyle::windows();
        const auto posix = PathStyle::posix();
        const QString report = u"C:\\Docs\\report.txt"_qs;
        QTest::newRow("folder") << win << QStringList{report} << QStringList{u"E:\\Backup"_qs}
                                << QStringList{row(report, u"E:\\Backup\\report.txt"_qs)};
        QTest::newRow("drive root") << win << QStringList{report} << QStringList{u"F:\\"_qs}
                                    << QStringList{row(report, u"F:\\report.txt"_qs)};
        QTest::newRow("trailing backslash") << win << QStringList{report} << QStringList{u"E:\\Backup\\"_qs}
                                            << QStringList{row(report, u"E:\\Backup\\report.txt"_qs)};
        // The source is collapsed as well as the target, so the row shows C:\Docs\a.txt and not
        // the path as given.
        QTest::newRow("doubled backslash in source")
            << win << QStringList{u"C:\\Docs\\\\a.txt"_qs} << QStringList{u"E:\\B"_qs}
            << QStringList{row(u"C:\\Docs\\a.txt"_qs, u"E:\\B\\a.txt"_qs)};
        QTest::newRow("network paths")
            << win << QStringList{u"\\\\server\\share\\file.txt"_qs} << QStringList{u"\\\\nas\\backup"_qs}
            << QStringList{row(u"\\\\server\\share\\file.txt"_qs, u"\\\\nas\\backup\\file.txt"_qs)};
        // A folder source has no file name after its last separator, so the target is the
        // destination with a closing separator and does not repeat Data.
        QTest::newRow("folder source") << win << QStringList{u"C:\\Data\\"_qs} << QStringList{u"E:\\B"_qs}
                                       << QStringList{row(u"C:\\Data\\"_qs, u"E:\\B\\"_qs)};
        // The destinations run fastest: row 2 of these six is A to Z, and row 3 starts B at X
        // again.
        QTest::newRow("source-major order")
            << win << QStringList{u"A"_qs, u"B"_qs} << QStringList{u"X"_qs, u"Y"_qs, u"Z"_qs}
            << QStringList{row(u"A"_qs, u"X\\A"_qs), row(u"A"_qs, u"Y\\A"_qs), row(u"A"_qs, u"Z\\A"_qs),
                           row(u"B"_qs, u"X\\B"_qs), row(u"B"_qs, u"Y\\B"_qs), row(u"B"_qs, u"Z\\B"_qs)};
        // Equal sources are not merged, so two sources and one destination still give two rows.
        QTest::newRow("duplicates kept") << win << QStringList{u"C:\\a"_qs, u"C:\\a"_qs} << QStringList{u"D:\\"_qs}
                                         << QStringList{row(u"C:\\a"_qs, u"D:\\a"_qs), row(u"C:\\a"_qs, u"D:\\a"_qs)};
        // Two files aimed at one target stay two rows; the plan does not settle the clash.
        QTest::newRow("same name, same target")
            << win << QStringList{u"C:\\1\\a.txt"_qs, u"C:\\2\\a.txt"_qs} << QStringList{u"D:\\x"_qs}
            << QStringList{row(u"C:\\1\\a.txt"_qs, u"D:\\x\\a.txt"_qs), row(u"C:\\2\\a.txt"_qs, u"D:\\x\\a.txt"_qs)};
        // With either list empty the product is zero and there is no row to ask for.
        QTest::newRow("no sources") << win << QStringList{} << QStringList{u"D:\\x"_qs} << QStringList{};
        QTest::newRow("no destinations") << win << QStringList{u"C:\\a"_qs} << QStringList{} << QStringList{};
        // The words between the two paths also occur inside the name, so this row text could not
        // be cut back into its paths reliably.
        QTest::newRow("path holding the row text")
            << win << QStringList{u"C:\\a will be copied to b.txt"_qs} << QStringList{u"D:\\x"_qs}
            << QStringList{row(u"C:\\a will be copied to b.txt"_qs, u"D:\\x\\a will be copied to b.txt"_qs)};
        QTest::newRow("posix folder") << posix << QStringList{u"/home/u/a.txt"_qs} << QStringList{u"/backup"_qs}
                                      << QStringList{row(u"/home/u/a.txt"_qs, u"/backup/a.txt"_qs)};
        QTest::newRow("posix root") << posix << QStringList{u"/home/u/a.txt"_qs} << QStringList{u"/"_qs}
                                    << QStringList{row(u"/home/u/a.txt"_qs, u"/a.txt"_qs)};
        // The name is empty and the destination already ends in a slash, so /b/ plus a slash
        // collapses back to /b/.
        QTest::newRow("posix folder source") << posix << QStringList{u"/data/"_qs} << QStringList{u"/b/"_qs}
                                             << QStringList{row(u"/data/"_qs, u"/b/"_qs)};
        QTest::newRow("posix backslash is part of the name")
            << posix << QStringList{u"/tmp/a\\b.txt"_qs} << QStringList{u"/d"_qs}
            << QStringList{row(u"/tmp/a\\b.txt"_qs, u"/d/a\\b.txt"_qs)};
    }
    void pairsEverySourceWithEveryDestination()
    {
        QFETCH(PathStyle, style);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, destinations);
        // QTEST compares with the column of the given name in the current table row, so rows needs
        // no fetch of its own.
        QTEST(rowsOf(PreviewPlan(sources, destinations, style)), "rows");
    }

    void rowsKeepTheirTwoPaths()
    {
        // The copy run takes these, never a cut of the row text.
        const PreviewPlan plan({u"C:\\a will be copied to b"_qs, u"C:\\Data\\"_qs}, {u"D:\\x\\"_qs},
                               PathStyle::windows());
        // With a single destination the row index equals the source index: row 0 is the file and
        // row 1 the folder.
        QCOMPARE(plan.row(0).source, u"C:\\a will be copied to b"_qs);
        // The prefix carries the closing separator, so prefix and name form the path without
        // another join.
        QCOMPARE(plan.row(0).target.prefix, u"D:\\x\\"_qs);
        QCOMPARE(plan.row(0).target.name, u"a will be copied to b"_qs);
        QCOMPARE(plan.row(1).source, u"C:\\Data\\"_qs);
        QCOMPARE(plan.row(1).target.path(), u"D:\\x\\"_qs);
    }

    // A target's folder and name, kept apart, say what its joined and collapsed path says.
    void aTargetKeptInTwoPartsIsItsPath_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("windows");
        // These endings stress the seam between folder and name. For /d// the join gives
        // /d///a.txt, which collapses to /d//a.txt, while // gives ///a.txt, a run at the start,
        // which becomes /a.txt.
        for (const QString& destination : {u"/d"_qs, u"/d/"_qs, u"/d//"_qs, u"/d///e"_qs, u"/"_qs, u"//"_qs,
                                           QString(), u"rel"_qs})
            QTest::addRow("%s", qPrintable(destination)) << destination << false;
        // On Windows a run at the start becomes two: a lone backslash gives \\a.txt, and so do
        // three. C: without a backslash gets one from the join.
        for (const QString& destination : {u"C:"_qs, u"C:\\"_qs, u"C:\\d\\\\"_qs, u"\\\\server\\share"_qs,
                                           u"\\"_qs, u"\\\\\\"_qs})
            QTest::addRow("%s", qPrintable(destination)) << destination << true;
    }
    void aTargetKeptInTwoPartsIsItsPath()
    {
        QFETCH(QString, destination);
        QFETCH(bool, windows);
        const PathStyle style = windows ? PathStyle::windows() : PathStyle::posix();
        const QString source = windows ? u"C:\\src\\a.txt"_qs : u"/src/a.txt"_qs;
        const TargetPath target = PreviewPlan({source}, {destination}, style).row(0).target;
        // The expected path takes the long way, joining with a separator every time and collapsing
        // afterwards, so that the two-part form is held to the same rule.
        const QString joined = CollapseBackslashes(destination + style.separator + u"a.txt"_qs, style);
        QCOMPARE(target.path(), joined);
        QCOMPARE(target.name, u"a.txt"_qs);
        QCOMPARE(target.folder(style), parentFolder(joined, style));
    }

    void countsPassTheRangeOfAnInt()
    {
        QStringList many;
        for (int i = 0; i < 100000; ++i)
            many.append(u"/f/"_qs + QString::number(i));
        // Using 100000 entries on both sides gives 10000000000 rows, well past the int limit of
        // 2147483647. Holding a text for each of them would exhaust memory, so rows have to be
        // worked out when asked for.
        const PreviewPlan plan(many, many, PathStyle::posix());
        QCOMPARE(plan.rowCount(), qint64(10000000000));
        // The last index is 9999999999: divided by 100000 it gives source 99999, and the remainder
        // gives destination 99999.
        QCOMPARE(plan.rowText(plan.rowCount() - 1), row(u"/f/99999"_qs, u"/f/99999/99999"_qs));
    }
};

TRESSALINE_REGISTER_TEST(PreviewPlanTest)
#include "preview_plan_test.moc"
