#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"

#include "platform/native_file_system.h"
#include "preview/plan_summary.h"
#include "preview/row_marks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

// What each preview row will meet, looked at on a thread of its own, and the preview's line
// of counts that says it.
class RowMarksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachRowIsMarkedByWhatItWillMeet()
    {
        QTemporaryDir dir;
        const auto at = [&](const QString& relative) { return QDir::toNativeSeparators(dir.filePath(relative)); };
        QVERIFY(writeFile(dir.filePath(u"src/a.txt"_qs), "a") && writeFile(dir.filePath(u"src/b.txt"_qs), "b"));
        QVERIFY(writeFile(dir.filePath(u"d/b.txt"_qs), "old"));
        // Destinations: one holding b.txt, one missing, the sources' own folder, the first again.
        const auto plan = std::make_shared<const PreviewPlan>(
            QStringList{at(u"src/a.txt"_qs), at(u"src/b.txt"_qs), at(u"src/"_qs)},
            QStringList{at(u"d"_qs), at(u"gone"_qs), at(u"src"_qs), at(u"d/"_qs)});
        NativeFileSystem fs;
        std::atomic<bool> told{false};
        RowMarks marks(plan, fs, [&] { told = true; });
        QTRY_VERIFY(told);
        QVERIFY(marks.finished());
        using M = RowMark;
        const QList<RowMark> expected{M::None, M::FolderMissing, M::OntoItself, M::Repeat,
                                      M::TargetExists, M::FolderMissing, M::OntoItself, M::Repeat,
                                      // A folder row copies many files: it has no mark.
                                      M::None, M::None, M::None, M::None};
        QList<RowMark> got;
        for (qint64 row = 0; row < plan->rowCount(); ++row)
            got.append(marks.mark(row));
        QCOMPARE(got, expected);
        QCOMPARE(planSummary(*plan, &marks, true, 2),
                 u"12 rows from 2 files and 1 folder into 4 folders: 1 replaces a file, 2 to missing folders, "
                 "2 onto themselves, 2 repeat rows; 2 repeated sources left out"_qs);
        QCOMPARE(planSummary(*plan, &marks, false, 0).section(u": "_qs, 1).section(u", "_qs, 0, 0),
                 u"1 finds a file there"_qs);
    }

    void theSummaryCountsCopiesFilesAndFolders_data()
    {
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("destinations");
        QTest::addColumn<QString>("summary");
        QTest::newRow("one") << 1 << 1 << u"1 copy from 1 file into 1 folder"_qs;
        QTest::newRow("thousands") << 3003 << 4 << u"12,012 copies from 3,003 files into 4 folders"_qs;
        QTest::newRow("none") << 0 << 4 << QString();
    }
    void theSummaryCountsCopiesFilesAndFolders()
    {
        QFETCH(int, sources);
        QFETCH(int, destinations);
        QStringList files;
        QStringList folders;
        for (int i = 0; i < sources; ++i)
            files.append(nativeStyle(u"/src/f%1"_qs.arg(i)));
        for (int i = 0; i < destinations; ++i)
            folders.append(nativeStyle(u"/d%1"_qs.arg(i)));
        // Before the rows are looked at, the counts alone.
        QTEST(planSummary(PreviewPlan(files, folders), nullptr, true, 0), "summary");
    }
};

TRESSALINE_REGISTER_TEST(RowMarksTest)
#include "row_marks_test.moc"
