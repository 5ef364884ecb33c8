#include "fake_file_system.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/literal_progress_bar.h"

#include <QAccessible>
#include <QCheckBox>
#include <QAbstractItemModel>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Asks Qt's accessibility layer, so the result is what a screen reader gets and not the painted
// caption: "&Stop Copying" comes back as "Stop Copying". The control must have an accessible
// interface, as widgets do, because the result is used at once.
QString accessibleName(QObject* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

// Options and the check box can stand beside push buttons because they share the base
// QAbstractButton. The locking test and the Alt key test both go through this list, so a new
// command button is covered by them once it is added here.
QList<QAbstractButton*> commandButtons(Form1& w)
{
    return {w.addFilesButton,
            w.startCopyingButton,
            w.addFoldersButton,
            w.addAllFilesInFolderButton,
            w.addAllSubfoldersButton,
            w.clearSourcesButton,
            w.clearDestinationsButton,
            w.loadSourceListButton,
            w.loadSamplesButton,
            w.loadDestinationListButton,
            w.removeSourcesNotContainingButton,
            w.addFolderButton,
            w.removeDestinationsContainingButton,
            w.removeDestinationsNotContainingButton,
            w.removeSourcesContainingButton,
            w.overwriteOption,
            w.keepOption,
            w.overwriteIfChangedOption,
            w.verifyBox};
}

} // namespace

class RunWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so an option saved by one
    // test cannot decide how the next one starts.
    void init() { clearSettings(); }

    // During a run only the stop control acts; the bar says how far the run is, in words a
    // screen reader gets as well; at the end everything is back.
    void aRunLocksTheCommandsAndItsButtonStopsIt()
    {
        FakeFileSystem fs{PathStyle::native()};
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/d"));
        fs.addFile(nativeStyle(u"/src/a.txt"), "a");
        fs.addFile(nativeStyle(u"/src/big.bin"), QByteArray(16 << 20, 'b'));
        fs.readSlowly(nativeStyle(u"/src/big.bin"), 40);
        w.Form_Load();
        w.show();
        w.sourceList->append({nativeStyle(u"/src/a.txt"), nativeStyle(u"/src/big.bin")});
        w.destinationList->append(nativeStyle(u"/d"));
        w.CorrelateListviewsWrapper();

        QStringList enabledDuringRun;
        QString barText;
        QString barName;
        QString startCaption;
        bool dropsTaken = true;
        auto* watch = new QTimer(&w);
        QObject::connect(watch, &QTimer::timeout, &w, [&] {
            const QString text = w.progressBar->text();
            if (!text.startsWith(u"Processing: big.bin"_qs) ||
                !text.endsWith(u" - 1 of 2 copies done"_qs))
                return;
            watch->stop();
            for (QAbstractButton* button : commandButtons(w)) {
                if (button->isEnabled())
                    enabledDuringRun.append(button->text());
            }
            barText = w.progressBar->text();
            barName = accessibleName(w.progressBar);
            startCaption = accessibleName(w.startCopyingButton);
            dropsTaken = w.sourceList->viewport()->acceptDrops() ||
                         w.destinationList->viewport()->acceptDrops();
            w.startCopyingButton->click();
        });
        watch->start(5);
        fixture.dialogs.answerMessage(Dialogs::Answer::Yes);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());

        QCOMPARE(enabledDuringRun, QStringList{u"&Stop Copying"_qs});
        QCOMPARE(startCaption, u"Stop Copying"_qs);
        QVERIFY(!dropsTaken);
        QCOMPARE(barName, barText);
        const QStringList shown = fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].startsWith(u"Stop copying?"_qs));
        QVERIFY(shown[1].startsWith(u"Stopped."_qs));
        for (QAbstractButton* button : commandButtons(w))
            QVERIFY(button->isEnabled());
        QVERIFY(w.sourceList->viewport()->acceptDrops());
        QCOMPARE(w.startCopyingButton->text(), u"&Start Copying"_qs);
        QCOMPARE(accessibleName(w.progressBar), u"Copy progress"_qs);
        QCOMPARE(w.progressBar->text(), QString());
    }

    // From the click on, before any row is done and whatever the pointer shows, a
    // double-click or Delete on a list leaves it as it is; once the run is over they act.
    void listGesturesChangeNothingDuringARun()
    {
        FakeFileSystem fs{PathStyle::native()};
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/d"));
        fs.addFolder(nativeStyle(u"/e"));
        fs.addFile(nativeStyle(u"/src/a.txt"), "a");
        fs.measureSlowly(nativeStyle(u"/src/a.txt"), 50); // the run measures before its first row
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sourceList->append(nativeStyle(u"/src/a.txt"));
        w.destinationList->append({nativeStyle(u"/d"), nativeStyle(u"/e")});
        w.CorrelateListviewsWrapper();
        // Where they take effect, these gestures empty both lists: the double-clicks remove a.txt
        // and /d, which moves /e up to row 0, and Delete then removes /e. During the run the same
        // steps must remove nothing.
        const auto gestures = [&] {
            for (ListView* list : {w.sourceList, w.destinationList}) {
                const QPoint firstRow = list->visualRect(list->model()->index(0, 0)).center();
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, firstRow);
            }
            w.destinationList->selectRow(0);
            QTest::keyClick(w.destinationList, Qt::Key_Delete);
        };

        bool gesturesMade = false;
        auto* watch = new QTimer(&w);
        QObject::connect(watch, &QTimer::timeout, &w, [&] {
            // The changed caption marks the start of the run. Gestures made on an earlier tick
            // would reach an idle window and really empty the lists.
            if (w.startCopyingButton->text() != u"&Stop Copying"_qs)
                return;
            watch->stop();
            // Not the busy pointer but the run itself keeps the lists as they are.
            w.setMousePointer(Form1::DefaultPointer);
            gestures();
            gesturesMade = true;
        });
        // The short interval puts a tick inside the slowed measuring of a.txt, before the first
        // copy.
        watch->start(1);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        // A single "Done." shows that the gestures neither stopped the run nor brought up a box of
        // their own.
        QCOMPARE(fixture.dialogs.messageTexts(), QStringList{u"Done."_qs});
        // Unchanged lists would prove nothing if the timer had never reached the gestures.
        QVERIFY(gesturesMade);
        QCOMPARE(w.sourceList->texts(), QStringList{nativeStyle(u"/src/a.txt")});
        // The extra parentheses keep the macro from taking the comma between the list entries as
        // one between its own arguments.
        QCOMPARE(w.destinationList->texts(), (QStringList{nativeStyle(u"/d"), nativeStyle(u"/e")}));

        // Repeating the gestures on the idle window shows that they hit real rows, so it was the
        // run that held them off before.
        gestures();
        QCOMPARE(w.sourceList->count(), 0);
        QCOMPARE(w.destinationList->count(), 0);
    }

    // The run keeps to its own thread: events that come during it, a timer and a click
    // from the queue, are handled while it goes on.
    void theWindowHandlesItsEventsDuringARun()
    {
        FakeFileSystem fs{PathStyle::native()};
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/d"));
        fs.addFile(nativeStyle(u"/src/big.bin"), QByteArray(8 << 20, 'b'));
        fs.readSlowly(nativeStyle(u"/src/big.bin"), 40);
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.sourceList->append(nativeStyle(u"/src/big.bin"));
        w.destinationList->append(nativeStyle(u"/d"));
        w.CorrelateListviewsWrapper();
        bool timerDuringRun = false;
        // A zero timer fires when the event loop next turns. It finds copyRunning() true only if
        // the run has begun and lets the loop turn; a firing before or after the run would leave
        // the flag false.
        QTimer::singleShot(0, &w, [&] { timerDuringRun = w.copyRunning(); });
        const QPoint middle = w.startCopyingButton->rect().center();
        const QPoint global = w.startCopyingButton->mapToGlobal(middle);
        // Posted events wait in the queue until the loop runs, unlike QTest::mouseClick, which
        // would press the button here and now. Press and release at the same point make one click.
        // The queue takes ownership of the events, so they are made with new and not deleted here.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(w.startCopyingButton, new QMouseEvent(type, middle, global, Qt::LeftButton,
                                                                             Qt::LeftButton, Qt::NoModifier));
        // No lets the run carry on to its end, so the closing text below is "Done." and not
        // "Stopped."
        fixture.dialogs.answerMessage(Dialogs::Answer::No);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        QVERIFY(timerDuringRun);
        const QStringList shown = fixture.dialogs.messageTexts();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].startsWith(u"Stop copying?"_qs));
        QCOMPARE(shown[1], u"Done."_qs);
    }

    // Only with the box ticked is each copy read back, so only then is one that the disk
    // corrupted caught: named in the closing message, and removed.
    void theVerifyBoxHasEachCopyReadBack_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::newRow("box clear") << false;
        QTest::newRow("box ticked") << true;
    }
    void theVerifyBoxHasEachCopyReadBack()
    {
        QFETCH(bool, verify);
        FakeFileSystem fs{PathStyle::native()};
        WindowFixture fixture;
        Form1& w = fixture.create(&fs);
        fs.addFolder(nativeStyle(u"/src"));
        fs.addFolder(nativeStyle(u"/d"));
        fs.addFile(nativeStyle(u"/src/a.txt"), "a");
        fs.corruptOnDisk(nativeStyle(u"/d"));
        w.Form_Load();
        w.sourceList->append(nativeStyle(u"/src/a.txt"));
        w.destinationList->append(nativeStyle(u"/d"));
        w.CorrelateListviewsWrapper();
        w.verifyBox->setChecked(verify);
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        QCOMPARE(fixture.dialogs.messageTexts(),
                 QStringList{verify ? u"Done, with failures.\r\n\r\n1 copy was not made:\r\n%1 to %2: the copy on "
                                      "the disk differs from the source"_qs.arg(nativeStyle(u"/src/a.txt"),
                                                                                nativeStyle(u"/d/a.txt"))
                                    : u"Done."_qs});
        QCOMPARE(fs.contains(nativeStyle(u"/d/a.txt")), !verify);
        // The run in numbers ends the report; a verifying run says what it read back.
        const QStringList facts = fixture.dialogs.lastReport().facts.split(u"\r\n"_qs);
        QCOMPARE(facts.first(), verify ? u"Made: 0. Kept: 0. Not made: 1."_qs : u"Made: 1. Kept: 0. Not made: 0."_qs);
        QCOMPARE(facts[1].startsWith(u"Verified: 0 copies"_qs), verify);
        QVERIFY(facts.last().startsWith(u"Time taken: "_qs));
    }

    // The closing message says once what the failures share before it lists them, and the
    // report gets every copy not made, however many the message names.
    void theClosingReportSaysTheCauseOnceAndOffersEveryFailure()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QTemporaryDir files;
        QStringList sources;
        for (int i = 0; i < 30; ++i) {
            sources.append(nativePath(files, u"f%1.txt"_qs.arg(i)));
            QFile file(sources.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        w.sourceList->append(sources);
        w.destinationList->append(
            {nativePath(files, u"gone/a"_qs), nativePath(files, u"gone/b"_qs)});
        w.CorrelateListviewsWrapper();
        fixture.dialogs.answerMessage();
        QVERIFY(fixture.copyAndWait());
        QCOMPARE(fixture.dialogs.reportedFailures().size(), 60);
        const QStringList lines = fixture.dialogs.messageTexts().value(0).split(u"\r\n"_qs);
        QCOMPARE(lines.mid(0, 6), (QStringList{u"Done, with failures."_qs, QString(), u"60 copies were not made:"_qs,
                                               u"60 copies into 2 folders that do not exist"_qs,
                                               QString(),
                                               u"%1 to %2: the destination folder does not exist"_qs.arg(
                                                   sources[0],
                                                   nativePath(files, u"gone/a/f0.txt"_qs))}));
    }

    // Two buttons with the same Alt key would make that key ambiguous, so the keys are gathered in
    // a set, which drops duplicates. If two captions shared a letter, the set would end up smaller
    // than the list of buttons.
    void everyCommandHasItsOwnAltKeyAndIsReadWithoutTheMarker()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QSet<QKeySequence> keys;
        for (QAbstractButton* button : commandButtons(w)) {
            // The key comes from the letter after the ampersand: "&Start Copying" gives Alt+S. A
            // caption with no marker gives an empty sequence and fails with the caption as its
            // message.
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            QVERIFY2(!key.isEmpty(), qPrintable(button->text()));
            keys.insert(key);
            // A caption on two lines is read as one.
            QCOMPARE(accessibleName(button), QString(button->text()).remove(u'&').replace(u'\n', u' '));
        }
        QCOMPARE(keys.size(), commandButtons(w).size());

        w.show();
        // Shortcuts work in the active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.sourceList->append(nativeStyle(u"/a.txt"));
        QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier); // the sources' "Clear List"
        // The check is repeated while events run, so the list need not be empty at the moment
        // keyClick returns.
        QTRY_COMPARE(w.sourceList->count(), 0);
    }
};

// Q_OBJECT stands in a source file here, so the moc output is included after the class; without it
// the class would lack its meta-object code when linking.
TRESSALINE_REGISTER_TEST(RunWindowTest)
#include "run_window_test.moc"
