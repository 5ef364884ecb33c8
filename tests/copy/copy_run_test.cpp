#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/preview_plan.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include "scratch_mount.h"
#endif

namespace {

// A window with a preview built from real folders.
struct CopyRun
{
    // The order of the members matters: w is initialised by a call on fixture, so fixture has to
    // be declared first.
    WindowFixture fixture;
    Form1& w = fixture.create();
    QTemporaryDir dir;

    CopyRun() { w.Form_Load(); }
    QString path(const QString& relative) const { return nativePath(dir, relative); }
    // The option is set before the preview is built, and the lists are appended to, not replaced,
    // so a second call would add to the rows of the first. The flag chooses between two of the
    // options only; a test of the third has to select it itself afterwards.
    void plan(const QStringList& sources, const QStringList& destinations, bool overwrite = true)
    {
        (overwrite ? w.overwriteOption : w.keepOption)->setChecked(true);
        w.sourceList->append(sources);
        w.destinationList->append(destinations);
        w.CorrelateListviewsWrapper();
    }
    // Runs `action` each time the run lets events run, until it returns true.
    void whileRunning(std::function<bool()> action)
    {
        // The timer is a child of the window, so it lives past this call and is deleted with the
        // window at the latest. The action is copied into the connection, but what it captures by
        // reference must still exist while events run.
        auto* timer = new QTimer(&w);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
            if (action())
                timer->stop();
        });
        // A zero interval fires on each pass of the event loop, so the number of calls tells how
        // often the run let events through.
        timer->start(0);
    }
    QStringList messages() const { return fixture.dialogs.messageTexts(); }
};

// A shown window about to copy a.txt, a big file read slowly and c.txt from /src into /d.
struct SlowBigFileRun
{
    // Declared before the fixture because the window is given a pointer to it: members are
    // destroyed in reverse order, so the window goes first.
    FakeFileSystem fs{PathStyle::native()};
    WindowFixture fixture;
    Form1& w = fixture.create(&fs);

    // The size decides how long the slow file lasts. It stands between two one-byte files so that,
    // while it is being copied, one copy is complete and another has not begun.
    explicit SlowBigFileRun(int bigBytes)
    {
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/d"));
        fs.addFile(nativeStyle(u"/src/a.txt"), "a");
        fs.addFile(nativeStyle(u"/src/big.bin"), QByteArray(bigBytes, 'b'));
        fs.readSlowly(nativeStyle(u"/src/big.bin"), 40);
        fs.addFile(nativeStyle(u"/src/c.txt"), "c");
        w.Form_Load();
        w.show();
    }
    // Kept apart from the constructor so that a test can first wait for the window to become
    // active. No overwrite option is chosen, as /d starts out empty and there is nothing to
    // replace.
    void plan()
    {
        w.sourceList->append(
            {nativeStyle(u"/src/a.txt"), nativeStyle(u"/src/big.bin"), nativeStyle(u"/src/c.txt")});
        w.destinationList->append(nativeStyle(u"/d"));
        w.CorrelateListviewsWrapper();
    }
};

} // namespace

class CopyRunTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function, and again for each data row, so no option
    // stored by one case steers another.
    void init() { clearSettings(); }

    void anEmptyPreviewSaysNoFilesAdded()
    {
        CopyRun run;
        const int pointer = run.w.MousePointer();
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QCOMPARE(run.messages(), QStringList{u"No files added."_qs});
        QCOMPARE(run.w.MousePointer(), pointer);
        QCOMPARE(run.w.progressBar->value(), 0);
        QCOMPARE(run.w.progressBar->text(), QString());
    }

    // With the third option a second run replaces the file that changed and leaves the one
    // that did not as it is.
    void theThirdOptionReplacesOnlyWhatChanged()
    {
        CopyRun run;
        // Both changed.txt files are three bytes long, so their sizes do not tell them apart. The
        // source is dated 55 seconds ago and the target 60, and that later time marks it as
        // changed. The two same.txt files agree in content and time.
        const QDateTime then = QDateTime::currentDateTime().addSecs(-60);
        for (const QString& name : {u"src/same.txt"_qs, u"d/same.txt"_qs, u"d/changed.txt"_qs})
            QVERIFY(writeFile(run.path(name), "old", then));
        QVERIFY(writeFile(run.path(u"src/changed.txt"_qs), "new", then.addSecs(5)));
        const QString kept = run.path(u"d/same.txt"_qs);
        // Content alone could not show an unwanted copy, since both same.txt files hold "old". The
        // state is therefore recorded before the run and compared after it.
        const QString before = writtenState(kept);
        run.plan({run.path(u"src/same.txt"_qs), run.path(u"src/changed.txt"_qs)},
                 {run.path(u"d"_qs)});
        run.w.show();
        // The click goes near the left edge, where the button's indicator is, because a radio
        // button ignores clicks beside its indicator and text, and the middle of a wide one may be
        // empty. plan() has just selected the overwrite option, so the click really has to switch.
        QTest::mouseClick(run.w.overwriteIfChangedOption, Qt::LeftButton, {},
                          QPoint(8, run.w.overwriteIfChangedOption->height() / 2));
        QVERIFY(run.w.overwriteIfChangedOption->isChecked());
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QCOMPARE(run.messages(), QStringList{u"Done."_qs});
        QCOMPARE(readFile(run.path(u"d/changed.txt"_qs)), QByteArray("new"));
        QCOMPARE(writtenState(kept), before);
    }

    void oneFileIntoThreeFoldersIsCopiedWithItsProgressShown()
    {
        FakeFileSystem fs{PathStyle::native()};
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        w.Form_Load();
        const QString source = nativeStyle(u"/src/50%p off.txt");
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFile(source, "sale");
        fs.readSlowly(source, 50);
        QStringList folders;
        for (const char16_t* name : {u"/d1", u"/d2", u"/d3"}) {
            folders.append(nativeStyle(name));
            fs.addFolder(folders.last());
        }
        w.sourceList->append(source);
        w.destinationList->append(folders);
        w.CorrelateListviewsWrapper();
        QSignalSpy values(w.progressBar, &QProgressBar::valueChanged);
        QStringList barTexts;
        auto* watch = new QTimer(&w);
        QObject::connect(watch, &QTimer::timeout, &w,
                         [&] { barTexts.append(w.progressBar->text()); });
        watch->start(5);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        QVERIFY(values.size() >= 2);
        QCOMPARE(values.takeLast()[0].toInt(), 0);
        QCOMPARE(values.takeLast()[0].toInt(), 100);
        for (const QList<QVariant>& value : values)
            QVERIFY(value[0].toInt() < 100);
        QVERIFY2(std::any_of(barTexts.cbegin(), barTexts.cend(),
                             [](const QString& text) {
                                 return text == u"Processing: 50%p off.txt - 0 of 3 copies done"_qs;
                             }),
                 qPrintable(barTexts.join(u'|')));
        for (const QString& folder : folders)
            QCOMPARE(fs.content(folder + QDir::separator() + u"50%p off.txt"_qs),
                     QByteArray("sale"));
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{u"Done."_qs});
        QCOMPARE(w.progressBar->text(), QString());
        QCOMPARE(w.MousePointer(), int(Form1::DefaultPointer));
    }

    // The bar moves with the bytes: a big file among small ones fills most of it, and
    // it reads 100 only once the run is over.
    void theBarTellsTheShareOfTheBytesDone()
    {
        // 8 << 20 is 8,388,608 bytes against one byte each for a.txt and c.txt, so nearly the
        // whole bar belongs to big.bin. Counted by files, it would own only a third.
        SlowBigFileRun run(8 << 20);
        run.plan();
        Form1& w = run.w;
        QList<int> values;
        QStringList texts;
        auto* sample = new QTimer(&w);
        QObject::connect(sample, &QTimer::timeout, &w, [&] {
            // Samples from outside the run are dropped: the bar falls back to 0 at the end, which
            // would break the check for rising values.
            if (!w.copyRunning())
                return;
            values.append(w.progressBar->value());
            texts.append(w.progressBar->text());
        });
        sample->start(5);
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        // Equal neighbours are allowed, as the bar may stand still between samples. An empty list
        // would pass here too; the search below is what demands a real sample.
        QVERIFY(std::is_sorted(values.cbegin(), values.cend()));
        QVERIFY(!values.contains(100));
        // Part of the big file is done while it is being copied.
        bool seenPartway = false;
        // A value strictly between 5 and 95 while big.bin is named can only come from counting
        // part of that file. One such sample is enough.
        for (qsizetype i = 0; i < values.size(); ++i)
            seenPartway |= texts[i].startsWith(u"Processing: big.bin - "_qs) && values[i] > 5 &&
                           values[i] < 95;
        QVERIFY2(seenPartway, qPrintable(texts.join(u'|')));
        QCOMPARE(run.fs.content(nativeStyle(u"/d/big.bin")).size(), 8 << 20);
    }

    // Closing the window during a run asks first, as Esc does: No lets the run go on to its
    // end with the window open; Yes stops it, tells what was made, and then closes.
    void closingTheWindowDuringARunAsksFirst_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("go on") << false;
        QTest::newRow("stop and close") << true;
    }
    void closingTheWindowDuringARunAsksFirst()
    {
        QFETCH(bool, stop);
        SlowBigFileRun run(8 << 20);
        Form1& w = run.w;
        run.plan();
        auto* watch = new QTimer(&w);
        QObject::connect(watch, &QTimer::timeout, &w, [&] {
            if (run.fs.contains(nativeStyle(u"/d/a.txt"))) {
                watch->stop();
                w.close();
            }
        });
        watch->start(5);
        run.fixture.dialogs.answerMessage(stop ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        const QStringList shown = run.fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], u"Stop copying? Copies already made are kept; copies under way are removed."_qs);
        QVERIFY2(shown[1].startsWith(stop ? u"Stopped.\r\n\r\n1 copy was made."_qs : u"Done."_qs),
                 qPrintable(shown[1]));
        QTRY_COMPARE(w.isVisible(), !stop);
        QCOMPARE(run.fs.contains(nativeStyle(u"/d/c.txt")), !stop);
    }

    void escapeStopsTheRunAndKeepsWhatIsMade()
    {
        SlowBigFileRun run(16 << 20);
        Form1& w = run.w;
        FakeFileSystem& fs = run.fs;
        WindowFixture& fixture = run.fixture;
        QVERIFY(QTest::qWaitForWindowActive(&w));
        run.plan();
        auto* watch = new QTimer(&w);
        QObject::connect(watch, &QTimer::timeout, &w, [&] {
            if (fs.contains(nativeStyle(u"/d/a.txt"))
                && w.progressBar->text().startsWith(u"Processing: big.bin - "_qs)) {
                watch->stop();
                QTest::keyClick(&w, Qt::Key_Escape);
            }
        });
        watch->start(5);
        fixture.dialogs.answerMessage(Dialogs::Answer::Yes);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        const QStringList shown = fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0],
                 u"Stop copying? Copies already made are kept; copies under way are removed."_qs);
        QCOMPARE(fixture.dialogs.shown()[0].buttons, Dialogs::Buttons::YesNo);
        QVERIFY2(shown[1].startsWith(u"Stopped.\r\n\r\n1 copy was made.\r\n\r\n"_qs),
                 qPrintable(shown[1]));
        QVERIFY(shown[1].contains(u"%1 to %2: the copy was stopped before it was complete"_qs.arg(
            nativeStyle(u"/src/big.bin"), nativeStyle(u"/d/big.bin"))));
        QCOMPARE(fs.filesIn(nativeStyle(u"/d")), QStringList{u"a.txt"_qs});
    }

#ifdef Q_OS_UNIX
    // Once a destination's disk is full, its later copies are not tried; the others go on.
    // Copies already under way when it fills may find it full too: which of them are made
    // depends on which lane got there first, and each is either whole or absent. A disk of
    // its own, mounted for the test, is what a POSIX system can make.
    void aFullDestinationIsNotTriedAgain()
    {
        const ScratchMount full = ScratchMount::tmpfs(1 << 20);
        if (!full.mounted())
            QSKIP(qPrintable(full.why()));
        CopyRun run;
        QStringList sources;
        for (int i = 1; i <= 5; ++i) {
            sources.append(run.path(u"src/f%1.bin"_qs.arg(i)));
            QVERIFY(writeFile(sources.last(), QByteArray(400 << 10, char('0' + i))));
        }
        QVERIFY(QDir().mkpath(run.path(u"d"_qs)));
        run.plan(sources, {full.path(), run.path(u"d"_qs)});
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QCOMPARE(namesIn(run.path(u"d"_qs)).size(), 5);
        const QStringList made = namesIn(full.path());
        QVERIFY(!made.isEmpty() && made.size() <= 2);
        for (const QString& name : made)
            QCOMPARE(readFile(full.path() + u'/' + name), readFile(run.path(u"src/"_qs + name)));
        QCOMPARE(run.messages().size(), 1);
        const QString message = run.messages()[0];
        QVERIFY2(message.startsWith(u"Done, with failures.\r\n\r\n%1 copies were not made:"_qs.arg(5 - made.size())),
                 qPrintable(message));
        QVERIFY2(message.contains(u": the disk is full\r\n"_qs), qPrintable(message));
        QVERIFY2(message.endsWith(u"more to the same disk: not tried, the disk is full"_qs), qPrintable(message));
    }
#endif

    // The window keeps answering while the rows of a folder of many small files are judged.
    void eventsRunWhileAFolderOfManyFilesIsCopied()
    {
        CopyRun run;
        for (int i = 0; i < 2000; ++i)
            QVERIFY(writeFile(run.path(u"src/f%1.txt"_qs.arg(i)), "x"));
        QVERIFY(QDir().mkpath(run.path(u"d"_qs)));
        // The slash at the end of the source makes this one folder row, so all 2,000 files come
        // from a single row.
        run.plan({run.path(u"src/"_qs)}, {run.path(u"d"_qs)});
        int ticks = 0;
        run.whileRunning([&] {
            ++ticks;
            // Returning false keeps the timer going for the whole run, so ticks counts every pass.
            return false;
        });
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QCOMPARE(run.messages(), QStringList{u"Done."_qs});
        QCOMPARE(namesIn(run.path(u"d"_qs)).size(), 2000);
        // A low bound on purpose: the count depends on the speed of the machine, but a run that
        // blocked events would not reach it.
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    }

    // Only the last folder of the destination is missing, and the single "Done." shows that it was
    // made without an error box. The files of src and src/A end up side by side in it.
    void aFolderRowCreatesItsDestinationOnTheFirstAttempt()
    {
        CopyRun run;
        QVERIFY(writeFile(run.path(u"src/A/a.txt"_qs), "a"));
        QVERIFY(writeFile(run.path(u"src/r.txt"_qs), "r"));
        QDir().mkpath(run.path(u"parent"_qs));
        run.plan({run.path(u"src/"_qs)}, {run.path(u"parent/new"_qs)});
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QCOMPARE(run.messages(), QStringList{u"Done."_qs});
        QCOMPARE(namesIn(run.path(u"parent/new"_qs)), (QStringList{u"a.txt"_qs, u"r.txt"_qs}));
    }

    void aFolderRowWithoutParentTriesTenTimesThenGoesOn()
    {
        CopyRun run;
        QVERIFY(writeFile(run.path(u"src/r.txt"_qs), "r"));
        QDir().mkpath(run.path(u"ok"_qs));
        const QString unreachable = run.path(u"missing/new"_qs);
        run.plan({run.path(u"src/"_qs)}, {unreachable, run.path(u"ok"_qs)});
        for (int i = 0; i < 12; ++i)
            run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        const QStringList shown = run.messages();
        QCOMPARE(shown.size(), 12);
        for (int i = 0; i < 10; ++i)
            QVERIFY(shown[i].contains(u"Form1.PushButton2_Click at line 150"_qs));
        QCOMPARE(shown[10], u"Destination folder does not exist.\r\n"_qs + unreachable);
        QCOMPARE(
            shown[11],
            u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2%3: the destination's parent folder does not exist"_qs
                .arg(run.path(u"src/"_qs), unreachable, QDir::separator()));
        QCOMPARE(readFile(run.path(u"ok/r.txt"_qs)), QByteArray("r"));
    }

    // The button stops a run under way; answered No, the run goes on.
    void aSecondClickDuringARunAsksToStopIt()
    {
        SlowBigFileRun run(1 << 20);
        run.plan();
        bool clicked = false;
        // With no delay this fires as soon as events run, which is inside copyAndWait() below. The
        // flag proves that the question came after this click.
        QTimer::singleShot(0, &run.w, [&] {
            clicked = true;
            run.w.startCopyingButton->click();
        });
        // No answers the stop question, so the run continues and the second box is the ordinary
        // "Done.".
        run.fixture.dialogs.answerMessage(Dialogs::Answer::No);
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QVERIFY(clicked);
        const QStringList shown = run.fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.first().startsWith(u"Stop copying?"_qs));
        QCOMPARE(shown.last(), u"Done."_qs);
        QCOMPARE(run.fs.content(nativeStyle(u"/d/big.bin")).size(), 1 << 20);
    }

    void aRebuildDuringTheRunChangesNothingInIt()
    {
        CopyRun run;
        QVERIFY(writeFile(run.path(u"a.txt"_qs), "a"));
        QDir().mkpath(run.path(u"d1"_qs));
        QDir().mkpath(run.path(u"d2"_qs));
        run.plan({run.path(u"a.txt"_qs)}, {run.path(u"d1"_qs), run.path(u"d2"_qs)});
        // Returning true ends the timer after a single rebuild. With the destination list emptied,
        // the window's plan has no rows left.
        run.whileRunning([&] {
            run.w.destinationList->clear();
            run.w.CorrelateListviewsWrapper();
            return true;
        });
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        // The visible plan is empty, yet both copies are made below: the run does not depend on
        // the plan the window now shows.
        QCOMPARE(run.w.previewPlan()->rowCount(), 0);
        QCOMPARE(readFile(run.path(u"d1/a.txt"_qs)), QByteArray("a"));
        QCOMPARE(readFile(run.path(u"d2/a.txt"_qs)), QByteArray("a"));
        QCOMPARE(run.messages(), QStringList{u"Done."_qs});
    }

    // Closing the window during a run asks as Esc does. Yes stops the run (the copy under
    // way is removed), tells what it made and closes; No lets the run go on.
    void closingInMidCopyAsksFirst_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop and close") << true;
        QTest::newRow("go on") << false;
    }
    void closingInMidCopyAsksFirst()
    {
        QFETCH(bool, stop);
        FakeFileSystem fs(PathStyle::native());
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/d"));
        fs.addFile(nativeStyle(u"/src/big.bin"), QByteArray(8 << 20, 'b'));
        fs.readSlowly(nativeStyle(u"/src/big.bin"), 50);
        // An older file stands at the target, so the stopped case can also show that it survives
        // until a new copy is complete.
        fs.addFile(nativeStyle(u"/d/big.bin"), "old");
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        w.Form_Load();
        w.show();
        w.overwriteOption->setChecked(true);
        w.sourceList->append(nativeStyle(u"/src/big.bin"));
        w.destinationList->append(nativeStyle(u"/d"));
        w.CorrelateListviewsWrapper();
        // The time counts from here, and the slow read of 8 MiB is there to keep the copy going
        // when the window is closed.
        QTimer::singleShot(100, &w, [&] { w.close(); });
        fixture.dialogs.answerMessage(stop ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        const QStringList shown = fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].startsWith(u"Stop copying?"_qs));
        // The window disappears only when the stop was confirmed. In neither case is the end of
        // the program called for.
        QCOMPARE(w.isVisible(), !stop);
        QCOMPARE(fixture.endProgramCalls, 0);
        // No partial file may remain beside big.bin, whether the run was stopped or finished.
        QCOMPARE(fs.filesIn(nativeStyle(u"/d")), QStringList{u"big.bin"_qs});
        if (stop) {
            QVERIFY2(shown[1].startsWith(u"Stopped.\r\n\r\n0 copies were made."_qs),
                     qPrintable(shown[1]));
            QCOMPARE(fs.content(nativeStyle(u"/d/big.bin")), QByteArray("old"));
        } else {
            QCOMPARE(shown[1], u"Done."_qs);
            QCOMPARE(fs.content(nativeStyle(u"/d/big.bin")).size(), 8 << 20);
        }
    }

    void anUnusableDestinationIsListedAndTouchesNothing_data()
    {
        QTest::addColumn<QString>("destination"); // "@" stands for the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QString() << u"the destination folder entry is empty"_qs;
        QTest::newRow("blank") << u"  "_qs << u"the destination folder entry is empty"_qs;
        QTest::newRow("relative") << u"relative/dir"_qs
                                  << u"the destination folder entry is not a full path"_qs;
        QTest::newRow("a file") << u"@/file.txt"_qs
                                << u"the destination is a file, not a folder"_qs;
        QTest::newRow("removed after the preview")
            << u"@/gone"_qs << u"the destination folder does not exist"_qs;
    }
    void anUnusableDestinationIsListedAndTouchesNothing()
    {
        QFETCH(QString, destination);
        QFETCH(QString, reason);
        CopyRun run;
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".txt"_qs;
        QVERIFY(writeFile(run.path(name), "a"));
        QVERIFY(writeFile(run.path(u"file.txt"_qs), "not a folder"));
        QDir().mkpath(run.path(u"gone"_qs));
        destination = QDir::toNativeSeparators(destination.replace(u'@', run.dir.path()));
        run.plan({run.path(name)}, {destination});
        QDir(run.path(u"gone"_qs)).removeRecursively();
        run.fixture.dialogs.answerMessage();
        QVERIFY(run.fixture.copyAndWait());
        QCOMPARE(run.messages().size(), 1);
        QVERIFY(run.messages()[0].startsWith(u"Done, with failures.\r\n\r\n1 copy was not made:\r\n"_qs));
        QVERIFY(run.messages()[0].endsWith(u": "_qs + reason));
        QVERIFY(!QFileInfo::exists(u"/"_qs + name));
        QVERIFY(!QFileInfo::exists(u"relative"_qs));
        QCOMPARE(readFile(run.path(u"file.txt"_qs)), QByteArray("not a folder"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// at the end, after the class.
TRESSALINE_REGISTER_TEST(CopyRunTest)
#include "copy_run_test.moc"
