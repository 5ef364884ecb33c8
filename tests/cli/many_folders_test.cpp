#include "copy_program.h"
#include "test_files.h"
#include "test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class ManyFoldersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Copying into many folders is the program's job: far more folders than the usual limit
    // of open files, and every copy is made.
    void everyCopyIsMadeIntoMoreFoldersThanFilesMayBeOpen()
    {
        constexpr int kFolders = 5000;
        QTemporaryDir dir;
        const QByteArray at = pathBytes(dir.path());
        QVERIFY(writeFile(dir.filePath(u"src/a.txt"_qs), "a") && writeFile(dir.filePath(u"src/b.txt"_qs), "b"));
        QByteArray folders;
        for (int i = 0; i < kFolders; ++i) {
            const QString folder = u"d/%1"_qs.arg(i);
            QVERIFY(QDir(dir.path()).mkpath(folder));
            folders += at + '/' + folder.toUtf8() + '\n';
        }
        QVERIFY(writeFile(dir.filePath(u"folders.txt"_qs), folders));
        CopyProgram program;
        program.limitOpenFiles(1024);
        const Finished run = program.run(
            {"--destinations-from", at + "/folders.txt", at + "/src/a.txt", at + "/src/b.txt"});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        for (const int i : {0, 1023, 4999}) {
            QCOMPARE(readFile(dir.filePath(u"d/%1/a.txt"_qs.arg(i))), QByteArray("a"));
            QCOMPARE(readFile(dir.filePath(u"d/%1/b.txt"_qs.arg(i))), QByteArray("b"));
        }
    }
};

TRESSALINE_REGISTER_TEST(ManyFoldersTest)
#include "many_folders_test.moc"
