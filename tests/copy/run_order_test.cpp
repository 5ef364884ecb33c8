#include "sequential_copy.h"
#include "test_files.h"
#include "test_registry.h"
#include "test_run.h"

#include "copy/dry_run.h"
#include "core/path_helpers.h"
#include "core/preview_plan.h"
#include "platform/native_file_system.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <rapidcheck.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = RunRecord::Outcome;
using Result = RunRecord::Result;

// Folders that exist and do not, a read-only target, a link at a target, a folder at a
// target's name, the same name in two source folders, a destination inside a source folder,
// a file named as a folder row and as a destination, a folder row of no folder, and a link
// inside a tree.
bool makeTree(const QString& root)
{
    const auto at = [&](const char* relative) {
        return root + u'/' + QString::fromLatin1(relative);
    };
    // d1/b.txt looks like a copy of src/b.txt; d5/c.txt has src/sub/c.txt's size only.
    const QDateTime once = QDateTime::fromSecsSinceEpoch(1'600'000'000);
    const bool made = writeFile(at("src/a.txt"), "a") && writeFile(at("src/b.txt"), "b", once) &&
                      writeFile(at("src/sub/a.txt"), "sub a") &&
                      writeFile(at("src/sub/c.txt"), "c") && writeFile(at("d1/.keep")) &&
                      writeFile(at("d3/a.txt"), "old") && writeFile(at("d5/.keep")) &&
                      writeFile(at("d1/b.txt"), "b", once) && writeFile(at("d5/c.txt"), "x") &&
                      QDir().mkpath(at("d3/b.txt"));
    return made && ::chmod(QFile::encodeName(at("d3/a.txt")).constData(), 0444) == 0
           && QFile::link(at("src/b.txt"), at("d5/a.txt")) && QFile::link(u"../a.txt"_qs, at("src/sub/up"));
}

const QStringList kSources{u"src/a.txt"_qs,       u"src/b.txt"_qs,  u"src/sub/c.txt"_qs,
                           u"src/sub/a.txt"_qs,   u"src/"_qs,       u"src/sub/"_qs,
                           u"src/missing.txt"_qs, u"src/a.txt/"_qs, u"src/gone/"_qs,
                           u"src/**"_qs,          u"src/sub/**"_qs, u"src/gone/**"_qs};
const QStringList kDestinations{u"d1"_qs, u"d2"_qs,          u"d3"_qs,  u"src/sub"_qs,
                                u"d5"_qs, u"none/deeper"_qs, u"src"_qs, u"src/b.txt"_qs};

QStringList under(const QString& root, const std::vector<int>& picks, const QStringList& pool)
{
    QStringList paths;
    for (const int pick : picks)
        paths.append(root + u'/' + pool[pick]);
    return paths;
}

// Every entry below `root`: its path, kind, mode and content.
QStringList treeOf(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st{};
        ::lstat(QFile::encodeName(path).constData(), &st);
        const QString content = S_ISREG(st.st_mode) ? QString::fromUtf8(readFile(path))
                                : S_ISLNK(st.st_mode)
                                    ? u"-> "_qs + QFileInfo(path).symLinkTarget().mid(root.size())
                                    : u"folder"_qs;
        entries.append(
            u"%1 %2 %3"_qs.arg(path.mid(root.size())).arg(st.st_mode, 0, 8).arg(content));
    }
    entries.sort();
    return entries;
}

// Each outcome with its reason, the paths below `root`; a copy a dry run plans reads as made.
QStringList outcomesOf(const QList<Outcome>& outcomes, const QString& root)
{
    static const char* const kNames[] = {"made", "made", "kept", "not made", "damaged"};
    QStringList lines;
    for (const Outcome& outcome : outcomes)
        lines.append(u"%1 > %2: %3 %4"_qs.arg(
            outcome.source.mid(root.size()), outcome.target.mid(root.size()),
            QString::fromLatin1(kNames[int(outcome.result)]), outcome.reason));
    lines.sort();
    return lines;
}

// Verifying reads every copy back and makes it from memory, never in the kernel: a run that
// verifies must give the same outcomes on a disk that keeps what it is given. Small limits,
// so that copies wait in line behind each other.
QList<Outcome> runThreaded(const PreviewPlan& plan, OverwriteChoice overwrite, bool verify)
{
    NativeFileSystem fs;
    TestRun run(fs, {overwrite, verify, true, {qint64(1) << 20, qint64(64) << 10, 1, 2}});
    run.runPlan(plan);
    return run.record.inPlanOrder();
}

QList<Outcome> runDryly(const PreviewPlan& plan, OverwriteChoice overwrite)
{
    NativeFileSystem fs;
    RunRecord record(true);
    runDry(fs, plan, overwrite, record);
    return record.inPlanOrder();
}

} // namespace

class RunOrderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Whatever the threads do, a run gives what its rows give carried out one after another,
    // reasons and all, and its dry run foresees just that and changes nothing.
    void aRunAndItsDryRunMatchItsRowsOneAfterAnother()
    {
        const bool passed = rc::check("threaded run = dry run = sequential model", [] {
            const auto sources = *rc::gen::container<std::vector<int>>(
                *rc::gen::inRange(1, 5), rc::gen::inRange(0, int(kSources.size())));
            const auto destinations = *rc::gen::container<std::vector<int>>(
                *rc::gen::inRange(1, 4), rc::gen::inRange(0, int(kDestinations.size())));
            const auto overwrite =
                *rc::gen::element(OverwriteChoice::ReplaceEvery, OverwriteChoice::KeepEvery,
                                  OverwriteChoice::ReplaceDiffering);
            const bool verify = *rc::gen::arbitrary<bool>();
            QTemporaryDir threaded;
            QTemporaryDir sequential;
            RC_ASSERT(makeTree(threaded.path()) && makeTree(sequential.path()));
            const PreviewPlan plan(under(threaded.path(), sources, kSources),
                                   under(threaded.path(), destinations, kDestinations));
            const QStringList before = treeOf(threaded.path());
            const QList<Outcome> foreseen = runDryly(plan, overwrite);
            RC_ASSERT(treeOf(threaded.path()) == before);
            const QList<Outcome> got = runThreaded(plan, overwrite, verify);
            const QList<Outcome> expected = runSequentially(
                PreviewPlan(under(sequential.path(), sources, kSources),
                            under(sequential.path(), destinations, kDestinations)),
                overwrite);
            RC_ASSERT(outcomesOf(got, threaded.path()) == outcomesOf(expected, sequential.path()));
            // A tree copied into a source folder makes folders there that later rows list: in
            // which order a folder lists entries that were never made, a dry run cannot know.
            const bool listsWhatItNeverMade =
                std::any_of(sources.cbegin(), sources.cend(), [](int s) { return isTreeSource(kSources[s]); })
                && std::any_of(destinations.cbegin(), destinations.cend(),
                               [](int d) { return kDestinations[d].startsWith(u"src"); });
            if (!listsWhatItNeverMade)
                RC_ASSERT(outcomesOf(foreseen, threaded.path()) == outcomesOf(expected, sequential.path()));
            RC_ASSERT(treeOf(threaded.path()) == treeOf(sequential.path()));
        });
        QVERIFY(passed);
    }
};

TRESSALINE_REGISTER_TEST(RunOrderTest)
#include "run_order_test.moc"
