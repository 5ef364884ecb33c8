#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder whose path is past the system's limit, made one folder at a time from the last.
QByteArray deepFolder(const QByteArray& root)
{
    const QByteArray name(240, 'd');
    QByteArray path = root;
    int folder = ::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (folder >= 0 && path.size() <= PATH_MAX) {
        const int next = ::mkdirat(folder, name.constData(), 0755) == 0
                             ? ::openat(folder, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(folder);
        folder = next;
        path += '/' + name;
    }
    if (folder < 0)
        return {};
    ::close(folder);
    return path;
}

// Removes what deepFolder() made below `root` (and whatever the test put in its deepest
// folder), from the deepest up, each folder reached from the one above it.
void removeDeepFolder(const QByteArray& root)
{
    const QByteArray name(240, 'd');
    std::vector<int> folders{::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    while (folders.back() >= 0)
        folders.push_back(::openat(folders.back(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    folders.pop_back();
    for (const char* inside : {"a.txt", "b.txt"})
        ::unlinkat(folders.back(), inside, 0);
    ::unlinkat(folders.back(), "new", AT_REMOVEDIR);
    for (; folders.size() > 1; folders.pop_back()) {
        ::close(folders.back());
        ::unlinkat(folders[folders.size() - 2], name.constData(), AT_REMOVEDIR);
    }
    ::close(folders.front());
}

} // namespace

class LongPathsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A destination folder that is there, but past the longest path the system takes, is
    // said to be too long, by the run and its dry run alike, for a file row and a folder row.
    void aDestinationPastThePathLimitIsTooLong_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("below");
        QTest::newRow("file row") << QByteArray("a.txt") << QByteArray();
        QTest::newRow("folder row") << QByteArray("src/") << QByteArray("/new");
    }
    void aDestinationPastThePathLimitIsTooLong()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, below);
        QTemporaryDir dir;
        const QByteArray at = pathBytes(dir.path());
        QVERIFY(writeFile(dir.filePath(u"a.txt"_qs), "a") && writeFile(dir.filePath(u"src/b.txt"_qs), "b"));
        const QByteArray destination = deepFolder(at);
        const auto removeIt = qScopeGuard([&] { removeDeepFolder(at); });
        QVERIFY(!destination.isEmpty());
        for (const QList<QByteArray>& options : {QList<QByteArray>{}, QList<QByteArray>{"--dry-run"}}) {
            const Finished run = CopyProgram().run(options + QList<QByteArray>{at + '/' + source, "--to", destination + below});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(": the destination path is too long\n"), run.err.right(200));
        }
    }
};

TRESSALINE_REGISTER_TEST(LongPathsTest)
#include "long_paths_test.moc"
