#include "test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kAppId = QStringLiteral(TRESSALINE_APP_ID);

struct Run
{
    int exitCode = -1;
    QString output; // standard output and error together
};

// Blocks until the program ends, for at most two minutes (120000 ms). A program that cannot be
// started, takes longer or crashes gives a default Run, with -1 and no output, so a comparison
// with 0 fails for these too.
Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

} // namespace

// `cmake --install` of this build into a temporary prefix, looked at as the desktop and the
// validators of its files see it.
class InstalledTreeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        const Run install = run(QStringLiteral(CMAKE_COMMAND),
                                {u"--install"_qs, QStringLiteral(TRESSALINE_BUILD_DIR),
                                 u"--prefix"_qs, m_prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void theMenuEntrysCommandStartsTheInstalledProgram()
    {
        const QString entry = installed(u"share/applications/"_qs + kAppId + u".desktop"_qs);
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString command;
        QString types;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            if (line.startsWith(u"Exec="))
                command = line.mid(5);
            else if (line.startsWith(u"MimeType="))
                types = line.mid(9);
        }
        // "Open with" offers the program for folders and for files of any kind, and hands it
        // the ones chosen.
        QCOMPARE(types, u"inode/directory;application/octet-stream;"_qs);
        QCOMPARE(command, u"tressaline %F"_qs);
        const QString link = installed(u"bin/"_qs + command.section(u' ', 0, 0));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).canonicalFilePath(),
                 QFileInfo(installed(u"libexec/tressaline/tressaline"_qs)).canonicalFilePath());
        QVERIFY(QFileInfo::exists(
            installed(u"libexec/tressaline/HAND-M.CUR"_qs))); // shipped files beside it
        const Run version = run(link, {u"--version"_qs});
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.output.startsWith(u"tressaline "));
    }

    // Scripts find the command-line program beside the window's, and it needs no display:
    // nothing of the window toolkit is linked into it.
    void theCommandLineProgramIsInstalledBesideTheWindow()
    {
        const QString link = installed(u"bin/tressaline-copy"_qs);
        QVERIFY(QFileInfo(link).isSymLink());
        const QString program = installed(u"libexec/tressaline/tressaline-copy"_qs);
        QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(program).canonicalFilePath());
        const Run version = run(link, {u"--version"_qs});
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.output.startsWith(u"tressaline-copy "), qPrintable(version.output));
        const Run libraries = run(u"ldd"_qs, {program});
        QCOMPARE(libraries.exitCode, 0);
        // Finding Qt's core library shows that the list is a real one; without this, output that
        // names no Qt library at all would pass the next check.
        QVERIFY2(libraries.output.contains(u"libQt6Core"), qPrintable(libraries.output));
        QVERIFY2(!libraries.output.contains(u"libQt6Gui") && !libraries.output.contains(u"libQt6Widgets"),
                 qPrintable(libraries.output));
    }

    // Each shell finds the completion where it looks for installed ones; bash's completes a
    // long option from its prefix and offers only folders after -t.
    void theCommandLineCompletesInEveryShell()
    {
        // size() is 0 for a file that does not exist, so this covers both a missing file and an
        // empty one.
        for (const QString& file :
             {u"share/bash-completion/completions/tressaline-copy"_qs,
              u"share/zsh/site-functions/_tressaline-copy"_qs,
              u"share/fish/vendor_completions.d/tressaline-copy.fish"_qs})
            QVERIFY2(QFileInfo(installed(file)).size() > 0, qPrintable(file));
        // Plays the part of the shell: ask() sets the words typed and the index of the last one,
        // calls the completion function and prints what it offers. For "tressaline-copy -t f"
        // there are three words, so COMP_CWORD is 2 and points at "f". Both "folder" and "file"
        // start with f, so the answer shows whether files are left out.
        const QString script =
            u"source \"$1\"; cd \"$2\"; mkdir folder; touch file; ask() { "
            u"COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _tressaline_copy; echo \"${COMPREPLY[*]}\"; }; "
            u"ask tressaline-copy --dry; ask tressaline-copy -t f"_qs;
        QTemporaryDir scratch;
        // bash takes the first argument after the script as $0, hence the second "bash"; the
        // completion file then becomes $1 and the scratch folder $2.
        const Run completed = run(u"bash"_qs, {u"-c"_qs, script, u"bash"_qs,
                                  installed(u"share/bash-completion/completions/tressaline-copy"_qs),
                                  scratch.path()});
        QCOMPARE(completed.exitCode, 0);
        QCOMPARE(completed.output, u"--dry-run\nfolder\n"_qs);
    }

    // A name bash offers is one candidate, whatever spaces it holds, the readline quoting it
    // as typed; an option given with "=" has its value offered, or the whole word where "="
    // does not end words. The same with bash-completion's helpers loaded as without them.
    void bashOffersWholeNamesAndTheValuesOfOptions_data()
    {
        QTest::addColumn<bool>("withHelpers");
        QTest::addColumn<QStringList>("words"); // after the program's name, the last one typed
        QTest::addColumn<QStringList>("candidates");
        const QStringList file{u"a file.txt"_qs};
        const QStringList folder{u"weird dir"_qs};
        const QStringList both = file + folder;
        const auto rows = [&](bool withHelpers) {
            const auto row = [&](const char* name, const QStringList& words,
                                 const QStringList& candidates) {
                QTest::addRow("%s, %s", withHelpers ? "bash-completion" : "plain", name)
                    << withHelpers << words << candidates;
            };
            row("a file's name with a space", {u"a"_qs}, file);
            row("a folder's name with a space", {u"w"_qs}, folder);
            row("every name", {u""_qs}, both);
            row("folders after -t", {u"-t"_qs, u""_qs}, folder);
            row("folders after a shortened option", {u"--targ"_qs, u""_qs}, folder);
            row("list files after their option", {u"--destinations-from"_qs, u"a"_qs}, file);
            row("folders among the destinations", {u"a file.txt"_qs, u"--to"_qs, u""_qs}, folder);
            row("options among the destinations", {u"a file.txt"_qs, u"--to"_qs, u"--dry"_qs},
                {u"--dry-run"_qs});
            row("a list file after =", {u"--sources-from"_qs, u"="_qs}, both);
            row("the value begun after =", {u"--destinations-from"_qs, u"="_qs, u"a"_qs}, file);
            row("a shortened option's value after =", {u"--sour"_qs, u"="_qs, u"w"_qs}, folder);
            row("a folder after =", {u"--target-directory"_qs, u"="_qs}, folder);
            row("a destination after --to=", {u"--to"_qs, u"="_qs}, folder);
            row("nothing after = of an option without a value", {u"--verify"_qs, u"="_qs}, {});
            row("nothing after = of an ambiguous option", {u"--t"_qs, u"="_qs}, {});
            row("the whole word where = does not end words", {u"--sources-from=a"_qs},
                {u"--sources-from=a file.txt"_qs});
            row("the whole word of a folder", {u"--target-directory="_qs},
                {u"--target-directory=weird dir"_qs});
            row("an option that takes a value, with its =", {u"--sou"_qs}, {u"--sources-from="_qs});
            row("options that begin alike", {u"--t"_qs}, {u"--target-directory="_qs, u"--to"_qs});
        };
        rows(false);
        rows(true);
    }
    void bashOffersWholeNamesAndTheValuesOfOptions()
    {
        QFETCH(bool, withHelpers);
        QFETCH(QStringList, words);
        QFETCH(QStringList, candidates);
        const QString helpers = u"/usr/share/bash-completion/bash_completion"_qs;
        if (withHelpers && !QFileInfo::exists(helpers))
            QSKIP("bash-completion is not installed (scripts/setup.sh installs it)");
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(u"weird dir"_qs));
        QFile named(folder.filePath(u"a file.txt"_qs));
        QVERIFY(named.open(QIODevice::WriteOnly));
        const QString script =
            u"if [ -n \"$1\" ]; then source \"$1\"; fi; source \"$2\"; cd \"$3\"; shift 3; "
            u"COMP_WORDS=(tressaline-copy \"$@\"); COMP_CWORD=$#; _tressaline_copy; "
            u"printf '%s\\n' \"${COMPREPLY[@]}\""_qs;
        const Run completed =
            run(u"bash"_qs, QStringList{u"--norc"_qs, u"-c"_qs, script, u"bash"_qs,
                                        withHelpers ? helpers : QString(),
                                        installed(u"share/bash-completion/completions/tressaline-copy"_qs),
                                        folder.path()}
                                << words);
        QCOMPARE(completed.exitCode, 0);
        QStringList offered = completed.output.split(u'\n', Qt::SkipEmptyParts);
        offered.sort();
        QCOMPARE(offered, candidates);
    }

    void theIconComesInSeveralSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void theIconComesInSeveralSizes()
    {
        QFETCH(int, size);
        const QImage icon(
            installed(u"share/icons/hicolor/%1x%1/apps/"_qs.arg(size) + kAppId + u".png"_qs));
        // An image that cannot be read has the size 0x0, so a missing or broken file fails here
        // too.
        QCOMPARE(icon.size(), QSize(size, size));
    }
    void theIconIsAlsoScalable()
    {
        QFile icon(installed(u"share/icons/hicolor/scalable/apps/"_qs + kAppId + u".svg"_qs));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QVERIFY(icon.readAll().contains("<svg "));
    }

    // What a distribution asks of every package: the licence and the record of releases.
    void theCopyrightAndChangelogAreInstalled()
    {
        QFile copyright(installed(u"share/doc/tressaline/copyright"_qs));
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        QVERIFY(copyright.readLine().startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
        const QByteArray statement = copyright.readAll();
        QVERIFY2(statement.contains("\nLicense: GPL-3+\n"), statement.constData());
        QVERIFY2(statement.contains("/usr/share/common-licenses/GPL-3"), statement.constData());
        QVERIFY(QFileInfo(installed(u"share/doc/tressaline/changelog.gz"_qs)).size() > 0);
    }

    void eachFilePassesItsValidator_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop entry") << u"desktop-file-validate"_qs << QStringList()
                                       << u"share/applications/"_qs + kAppId + u".desktop"_qs;
        QTest::newRow("metadata") << u"appstreamcli"_qs
                                  << QStringList{u"validate"_qs, u"--pedantic"_qs, u"--no-net"_qs}
                                  << u"share/metainfo/"_qs + kAppId + u".metainfo.xml"_qs;
        QTest::newRow("manual page")
            << u"man"_qs << QStringList{u"--warnings"_qs, u"--local-file"_qs}
            << u"share/man/man1/tressaline.1.gz"_qs;
        QTest::newRow("command-line manual page")
            << u"man"_qs << QStringList{u"--warnings"_qs, u"--local-file"_qs}
            << u"share/man/man1/tressaline-copy.1.gz"_qs;
    }
    void eachFilePassesItsValidator()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const QString program = QStandardPaths::findExecutable(validator);
        if (program.isEmpty())
            QSKIP(qPrintable(validator + u" is not installed (scripts/setup.sh installs it)"_qs));
        const Run check = run(program, arguments << installed(file));
        // The metadata validator marks each remark, down to the pedantic ones, with a letter.
        static const QRegularExpression remark(u"^[EWIP]: "_qs, QRegularExpression::MultilineOption);
        // The exit code alone is not enough: a program can print a warning and still end with 0.
        QVERIFY2(check.exitCode == 0 && !check.output.contains(u"warning", Qt::CaseInsensitive)
                     && !check.output.contains(remark),
                 qPrintable(check.output));
        // Holds for both manual pages. The phrase is searched as one piece, so it must not be
        // broken across two lines of the formatted page.
        if (validator == u"man") // the formatted page itself
            QVERIFY2(check.output.contains(u"copy a set of files into many folders at once"),
                     qPrintable(check.output));
    }

private:
    // The path must be relative to the prefix: filePath() returns an empty string for an absolute
    // one.
    QString installed(const QString& path) const { return m_prefix.filePath(path); }

    QTemporaryDir m_prefix;
};

TRESSALINE_REGISTER_TEST(InstalledTreeTest)
#include "installed_tree_test.moc"
