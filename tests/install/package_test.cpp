/*
 * Makes the Debian package from this build, then checks its contents, what lintian says of it and,
 * where possible, a real installation. initTestCase makes the package first and leaves its path in
 * m_package, which the tests then only read. The last test changes the machine itself: it installs
 * the package, starts the program from its menu entry and purges the package again. It therefore
 * goes ahead only as root and where no such package is installed yet.
 */
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString kAppId = QStringLiteral(TRESSALINE_APP_ID);

struct Run
{
    int exitCode = -1;
    QString output; // standard output and error together
};

// Waits at most ten minutes (600000 ms). With no folder given, the program runs in the current
// one. Where there is no normal exit, the code is -1 and the output is Qt's description of the
// error, so a failed check has something to print.
Run run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.errorString()};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

bool packageInstalled()
{
    // Only the full status counts: a package removed with its settings left behind is still known
    // to dpkg, but with another status.
    return run(u"dpkg-query"_qs, {u"-W"_qs, u"-f=${Status}"_qs, u"tressaline"_qs})
        .output.contains(u"install ok installed");
}

} // namespace

// The Debian package made from this build, as a distribution and a user meet it.
class PackageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
#ifdef TRESSALINE_SANITIZED
        // A skip in initTestCase skips every test of the class, so none runs without a package.
        QSKIP("the package is made from the plain build; this one is instrumented");
#endif
        QVERIFY(m_output.isValid());
        const Run pack = run(QStringLiteral(CPACK_COMMAND), {u"-G"_qs, u"DEB"_qs, u"-B"_qs, m_output.path()},
                             QStringLiteral(TRESSALINE_BUILD_DIR));
        QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
        const QStringList packages = QDir(m_output.path()).entryList({u"tressaline_*.deb"_qs});
        QCOMPARE(packages.size(), 1);
        m_package = m_output.filePath(packages.first());
    }

    // The command line's completion goes where Debian's shells look for a package's own.
    void thePackageBringsTheShellCompletion()
    {
        const Run contents = run(u"dpkg-deb"_qs, {u"--contents"_qs, m_package});
        QCOMPARE(contents.exitCode, 0);
        // The blank before and the line end after the path make it match a whole entry, not part
        // of a longer name.
        for (const QString& file : {u"./usr/share/bash-completion/completions/tressaline-copy"_qs,
                                    u"./usr/share/zsh/vendor-completions/_tressaline-copy"_qs,
                                    u"./usr/share/fish/vendor_completions.d/tressaline-copy.fish"_qs})
            QVERIFY2(contents.output.contains(u' ' + file + u'\n'), qPrintable(contents.output));
    }

    void lintianFindsNothingToSay()
    {
        const QString lintian = QStandardPaths::findExecutable(u"lintian"_qs);
        if (lintian.isEmpty())
            QSKIP("lintian is not installed (scripts/setup.sh installs it)");
        const Run check = run(lintian, {u"--pedantic"_qs, u"--display-info"_qs,
                                        u"--tag-display-limit"_qs, u"0"_qs, m_package});
        static const QRegularExpression tag(u"^[EWIPX]: "_qs, QRegularExpression::MultilineOption);
        QVERIFY2(check.exitCode == 0 && !check.output.contains(tag), qPrintable(check.output));
    }

    // Installed for real, the menu entry's command opens the window with the files it is given:
    // the one that is missing is named, and the program stays open. Then it is removed again.
    void theMenuEntryOpensFilesFromThePackage()
    {
        if (geteuid() != 0)
            QSKIP("installing a package needs root");
        if (packageInstalled())
            QSKIP("a tressaline package is installed already; it is left alone");
        const Run install = run(u"dpkg"_qs, {u"--install"_qs, m_package});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        // A failed QVERIFY or QCOMPARE returns from the function at once; the guard then still
        // purges the package.
        auto remove = qScopeGuard([] { run(u"dpkg"_qs, {u"--purge"_qs, u"tressaline"_qs}); });

        QFile entry(u"/usr/share/applications/"_qs + kAppId + u".desktop"_qs);
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QStringList command;
        for (const QString& line : QString::fromUtf8(entry.readAll()).split(u'\n')) {
            if (line.startsWith(u"Exec="))
                command = line.mid(5).split(u' ');
        }
        QTemporaryDir scratch;
        const QString present = scratch.filePath(u"present.txt"_qs);
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString missing = scratch.filePath(u"missing.txt"_qs);
        // Index 0 is the program itself and -1 means there is no %F, so only a greater index will
        // do. The two lines below turn "tressaline %F" into the program followed by the present
        // and then the missing path.
        const qsizetype files = command.indexOf(u"%F"_qs);
        QVERIFY2(files > 0, qPrintable(command.join(u' ')));
        command.replace(files, present);
        command.insert(files + 1, missing);

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With the offscreen platform no display is needed, and the settings go to the scratch
        // folder, away from the user's own.
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(u"XDG_CONFIG_HOME"_qs, scratch.filePath(u"config"_qs));
        program.setProcessEnvironment(environment);
        program.start(QStandardPaths::findExecutable(command.takeFirst()), command);
        QString said;
        // Each read returns only what is new, so the text is gathered in said; a message that
        // arrives in pieces is still found.
        const auto saidSoFar = [&] {
            said += QString::fromLocal8Bit(program.readAllStandardError());
            return said;
        };
        QTRY_VERIFY_WITH_TIMEOUT(saidSoFar().contains(missing), 60000);
        QVERIFY2(!said.contains(present), qPrintable(said));
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        QVERIFY(program.waitForFinished(30000));

        // From here the purge is run by hand, so that its result can be checked and it does not
        // run twice.
        remove.dismiss();
        const Run purge = run(u"dpkg"_qs, {u"--purge"_qs, u"tressaline"_qs});
        QVERIFY2(purge.exitCode == 0, qPrintable(purge.output));
        QVERIFY(!packageInstalled());
        QVERIFY(!QFile::exists(u"/usr/bin/tressaline"_qs));
    }

private:
    QTemporaryDir m_output;
    QString m_package;
};

TRESSALINE_REGISTER_TEST(PackageTest)
#include "package_test.moc"
