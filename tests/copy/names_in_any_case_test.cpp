#include "fake_file_system.h"
#include "test_registry.h"
#include "test_run.h"

#include "core/preview_plan.h"

#include <QTest>

namespace {

// A disk that ignores case, as Windows' own disks and USB sticks do, with two files whose
// names differ only in case and a destination that is slow to write, so that the first
// row's copy is still under way when the next row is judged.
struct CaseIgnoringRun
{
    FakeFileSystem fs{PathStyle::native()};

    CaseIgnoringRun()
    {
        fs.ignoreCase();
        for (const char16_t* folder : {u"/a", u"/b", u"/d"})
            fs.addFolder(nativeStyle(folder));
        fs.addFile(nativeStyle(u"/a/Readme.txt"), QByteArray(64 << 10, 'a'));
        fs.addFile(nativeStyle(u"/b/README.TXT"), QByteArray(64 << 10, 'b'));
        fs.writeSlowly(nativeStyle(u"/d"), 20);
    }
    // What became of each row, in order.
    QStringList copy(const QStringList& sources, OverwriteChoice overwrite)
    {
        QStringList native;
        for (const QString& source : sources)
            native.append(nativeStyle(source));
        TestRun run(fs, {overwrite});
        run.runPlan(PreviewPlan(native, {nativeStyle(u"/d")}));
        static const char* const kResults[] = {"made", "planned", "kept", "not made", "damaged"};
        QStringList outcomes;
        for (const RunRecord::Outcome& outcome : run.record.inPlanOrder())
            outcomes.append(QString::fromLatin1(kResults[int(outcome.result)])
                            + (outcome.reason.isEmpty() ? QString() : u": "_qs + outcome.reason));
        return outcomes;
    }
};

} // namespace

class NamesInAnyCaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A name in another case is the same target: a later row meets the earlier row's copy
    // there, whether or not that copy is complete yet, as rows carried out one after another
    // would.
    void aNameInAnotherCaseMeetsTheEarlierCopy_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<bool>("targetStands");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QByteArray>("content");
        const QString refused =
            u"not made: another file of this name was copied here in this run"_qs;
        const QStringList twoFiles{u"/a/Readme.txt"_qs, u"/b/README.TXT"_qs};
        QTest::newRow("new target") << twoFiles << false << true << QStringList{u"made"_qs, refused}
                                    << QByteArray("a");
        QTest::newRow("new target, keeping")
            << twoFiles << false << false << QStringList{u"made"_qs, refused} << QByteArray("a");
        QTest::newRow("replacing a target in a third case")
            << twoFiles << true << true << QStringList{u"made"_qs, refused} << QByteArray("a");
        QTest::newRow("one file spelled two ways")
            << QStringList{u"/a/Readme.txt"_qs, u"/A/README.txt"_qs} << false << true
            << QStringList{u"made"_qs, u"made"_qs} << QByteArray("a");
    }
    void aNameInAnotherCaseMeetsTheEarlierCopy()
    {
        QFETCH(QStringList, sources);
        QFETCH(bool, targetStands);
        QFETCH(bool, replace);
        QFETCH(QByteArray, content);
        CaseIgnoringRun run;
        if (targetStands)
            run.fs.addFile(nativeStyle(u"/d/readme.TXT"), "old");
        QTEST(run.copy(sources, replacing(replace)), "outcomes");
        QCOMPARE(run.fs.filesIn(nativeStyle(u"/d")).size(), 1);
        QCOMPARE(run.fs.content(nativeStyle(u"/d/README.txt")).left(1), content);
    }
};

TRESSALINE_REGISTER_TEST(NamesInAnyCaseTest)
#include "names_in_any_case_test.moc"
