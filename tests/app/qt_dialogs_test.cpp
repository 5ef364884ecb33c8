#include "test_files.h"
#include "test_registry.h"

#include "app/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Separates the folder and the names when several files are chosen.
const QChar kNul(u'\0');

// Acts on the next modal dialog once it is up, from inside its own event loop. A dialog
// that `act` leaves open is rejected, so a failing test never hangs.
void whenDialogShows(const std::function<void(QDialog*)>& act)
{
    // The timer fires once an event loop runs, and that is the dialog's own. So this function must
    // be called before the blocking dialog call; afterwards would be too late.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A dialog can be the active modal widget before it is visible, so the timer tries again
        // at the next tick.
        if (!dialog || !dialog->isVisible())
            return;
        poll->deleteLater();
        // Stopped before the action runs: the action may run the event loop for longer than one 5
        // ms tick, as the wait for 2,000 files does, and must not be started a second time from
        // there.
        poll->stop();
        // The action may close the dialog and even cause its deletion. The guard then turns null
        // instead of pointing at freed memory.
        const QPointer<QDialog> guard(dialog);
        act(dialog);
        if (guard && guard->isVisible())
            guard->reject();
    });
    poll->start(5);
}

// What the user saw of a message box, taken while it was up.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

SeenBox seeBox(QDialog* dialog)
{
    // Any other kind of dialog gives a default SeenBox, whose empty text then fails the comparison
    // in the test.
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box)
        return {};
    return {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
}

} // namespace

class QtDialogsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The dialog's filters read as a user expects: each name once with the pattern it uses.
    void filtersShowEachNameWithThePatternUsed_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("every file") << u"All Files (*.*)|*.*|"_qs << u"All Files (*)"_qs;
        QTest::newRow("text files first") << u"Text files|*.txt|All files|*|"_qs
                                          << u"Text files (*.txt);;All files (*)"_qs;
        QTest::newRow("several patterns") << u"Pictures|*.png;*.jpg|"_qs << u"Pictures (*.png *.jpg)"_qs;
    }
    void filtersShowEachNameWithThePatternUsed()
    {
        QFETCH(QString, filter);
        QTEST(fileDialogFilter(filter), "shown");
    }

    // Runs once before all tests. Dialogs asked for with an empty title show this one instead.
    void initTestCase() { m_dialogs.setApplicationTitle(u"Tressaline"_qs); }

    void aMessageBoxShowsWhatTheProgramAsked_data()
    {
        // The first three columns go into the call and the last three are what the user must see.
        // Enums travel as plain ints, so they need no meta-type of their own.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("shownIcon");
        QTest::addColumn<int>("shownButtons");
        QTest::newRow("no title of its own")
            << QString() << int(Dialogs::Icon::None) << int(Dialogs::Buttons::Ok)
            << u"Tressaline"_qs << int(QMessageBox::NoIcon) << int(QMessageBox::Ok);
        QTest::newRow("error report")
            << u"Application Error"_qs << int(Dialogs::Icon::Warning) << int(Dialogs::Buttons::Ok)
            << u"Application Error"_qs << int(QMessageBox::Warning) << int(QMessageBox::Ok);
        QTest::newRow("question")
            << QString() << int(Dialogs::Icon::None) << int(Dialogs::Buttons::YesNo) << u"Tressaline"_qs
            << int(QMessageBox::NoIcon) << int(QMessageBox::Yes | QMessageBox::No);
    }
    void aMessageBoxShowsWhatTheProgramAsked()
    {
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        SeenBox seen;
        // Capturing by reference works because message() does not return until the box is closed.
        // This action presses nothing, so the helper closes the box.
        whenDialogShows([&](QDialog* dialog) { seen = seeBox(dialog); });
        // The CR LF pair must count as one break: turning each of its characters into a line feed
        // would give an empty line between "two" and "three".
        m_dialogs.message(u"one\r\rtwo\r\nthree"_qs, title, Dialogs::Icon(icon),
                          Dialogs::Buttons(buttons));
        QTEST(seen.title, "shownTitle");
        QCOMPARE(seen.text, u"one\n\ntwo\nthree"_qs); // lone CRs and CR LF both break lines
        QTEST(int(seen.icon), "shownIcon");
        QTEST(int(seen.buttons), "shownButtons");
    }

    void aQuestionReturnsTheButtonPressed_data()
    {
        QTest::addColumn<int>("press"); // 0 closes the box without a button
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes) << int(Dialogs::Answer::Yes);
        QTest::newRow("no") << int(QMessageBox::No) << int(Dialogs::Answer::No);
        // With 0 the action leaves the box open and the helper rejects it, as closing the window
        // would. A question closed that way must count as No.
        QTest::newRow("closed") << 0 << int(Dialogs::Answer::No);
    }
    void aQuestionReturnsTheButtonPressed()
    {
        QFETCH(int, press);
        whenDialogShows([press](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (box && press != 0)
                box->button(QMessageBox::StandardButton(press))->click();
        });
        const auto answer = m_dialogs.message(u"Show the folder?"_qs, QString(),
                                              Dialogs::Icon::None, Dialogs::Buttons::YesNo);
        QTEST(int(answer), "answer");
    }

    void anInputBoxShowsItsPromptAndReturnsTheAnswer_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("answer");
        QTest::newRow("typed and accepted") << true << u"*.txt"_qs;
        QTest::newRow("cancelled") << false << QString();
    }
    void anInputBoxShowsItsPromptAndReturnsTheAnswer()
    {
        QFETCH(bool, accept);
        QString title;
        QString prompt;
        QString offered;
        whenDialogShows([&](QDialog* dialog) {
            auto* box = qobject_cast<QInputDialog*>(dialog);
            if (!box)
                return;
            title = box->windowTitle();
            prompt = box->labelText();
            offered = box->textValue();
            // Typed in both rows, so the cancelled one shows that text already entered is dropped.
            box->setTextValue(u"*.txt"_qs);
            accept ? box->accept() : box->reject();
        });
        const QString answer = m_dialogs.input(u"Extension?\r\rFor example *.txt"_qs, QString(), u"*.*"_qs);
        QCOMPARE(title, u"Tressaline"_qs);
        QCOMPARE(prompt, u"Extension?\n\nFor example *.txt"_qs);
        QCOMPARE(offered, u"*.*"_qs);
        QTEST(answer, "answer");
    }

    void theFileDialogGivesTheFolderAndTheNamesChosen_data()
    {
        QTest::addColumn<QString>("selection"); // as typed into the dialog's name box
        QTest::addColumn<QString>("result");    // "@" stands for the folder above "pick"
        // In the results "|" stands for the NUL separator. One file comes back as a full path;
        // several come back as the folder, then the names.
        QTest::newRow("one file") << u"a.txt"_qs << u"@/pick/a.txt"_qs;
        // Quotes let the name box hold several names, including one with a space.
        QTest::newRow("several files") << u"\"a.txt\" \"b c.txt\""_qs
                                       << u"@/pick|a.txt|b c.txt"_qs;
        // The two files lie in different folders, so the result starts with the folder above both,
        // and each name is relative to it. This keeps two files that are both called "a.txt"
        // apart.
        QTest::newRow("a name typed from another folder")
            << u"\"a.txt\" \"@/other/a.txt\""_qs << u"@|pick/a.txt|other/a.txt"_qs;
        QTest::newRow("cancelled") << QString() << QString();
    }
    void theFileDialogGivesTheFolderAndTheNamesChosen()
    {
        QFETCH(QString, selection);
        QFETCH(QString, result);
        QTemporaryDir top;
        const QDir folder(top.filePath(u"pick"_qs));
        QVERIFY(writeFile(folder.filePath(u"a.txt"_qs), "a"));
        QVERIFY(writeFile(folder.filePath(u"b c.txt"_qs), "b"));
        QVERIFY(writeFile(top.filePath(u"other/a.txt"_qs), "another a"));
        selection.replace(u'@', top.path());
        QString title;
        whenDialogShows([&](QDialog* dialog) {
            auto* box = qobject_cast<QFileDialog*>(dialog);
            // An empty selection is the cancelled row: the dialog is left open for the helper to
            // reject, and the title is never read, which is why its check further down is skipped
            // for that row.
            if (!box || selection.isEmpty())
                return;
            title = box->windowTitle();
            box->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(selection);
            dialog->accept();
        });
        OpenFileDialogSettings settings;
        settings.title = u"Add Files"_qs;
        // The folder part decides where the dialog opens, so a bare "a.txt" is looked up in
        // "pick". No file named "x" is created.
        settings.fileName = folder.filePath(u"x"_qs);
        settings.filter = u"All Files (*.*)|*.*|"_qs;
        const QString chosen = m_dialogs.openFiles(settings);
        // The path goes in first and the separators after it; toNativeSeparators below then covers
        // the path and the names in one pass.
        result.replace(u'@', top.path()).replace(u'|', kNul);
        QCOMPARE(chosen, QDir::toNativeSeparators(result));
        if (!selection.isEmpty())
            QCOMPARE(title, u"Add Files"_qs);
    }

    // This dialog has no result buffer: 2,000 files chosen at once (far more than the 30,000
    // characters another platform's dialog holds) all come back.
    void anyNumberOfChosenFilesComesBack()
    {
        QTemporaryDir folder;
        QStringList names;
        for (int i = 0; i < 2000; ++i) {
            // Four digits with leading zeros make text order equal to number order, so the sorted
            // result can be compared directly with this list.
            names.append(u"a file with a fairly long name %1.txt"_qs.arg(i, 4, 10, QChar(u'0')));
            QVERIFY(writeFile(folder.filePath(names.last())));
        }
        whenDialogShows([&](QDialog* dialog) {
            auto* files = dialog->findChild<QListView*>(u"listView"_qs);
            // A failed QVERIFY leaves just this lambda. The helper then rejects the dialog, so
            // openFiles still returns and the test can end.
            QVERIFY(files);
            // The dialog reads the folder in the background; select all once it is all in.
            QVERIFY(QTest::qWaitFor(
                [&] { return files->model()->rowCount(files->rootIndex()) == 2000; }, 10000));
            files->setFocus();
            QTest::keyClick(files, Qt::Key_A, Qt::ControlModifier);
            dialog->accept();
        });
        OpenFileDialogSettings settings;
        settings.fileName = folder.filePath(u"x"_qs);
        settings.filter = u"All Files (*.*)|*.*|"_qs;
        const QString chosen = m_dialogs.openFiles(settings);
        // A name has 39 characters and its separator one more, so 2,000 of them make about 80,000.
        QVERIFY(chosen.size() > 30000);
        // The first part is the folder. The names after it may come in any order, hence the sort.
        QStringList parts = chosen.split(kNul);
        QCOMPARE(parts.takeFirst(), QDir::toNativeSeparators(folder.path()));
        parts.sort();
        QCOMPARE(parts, names);
    }

    void theFolderPickerGivesTheFolderWithoutItsSeparator_data()
    {
        QTest::addColumn<QString>("folder"); // "@" stands for a temporary folder
        QTest::addColumn<QString>("result");
        QTest::newRow("a folder") << u"@/"_qs << u"@"_qs;
        // Taking the separator off "/" would leave nothing, so a root is the one case that keeps
        // it.
        QTest::newRow("the root keeps its separator")
            << QDir::rootPath() << QDir::toNativeSeparators(QDir::rootPath());
    }
    void theFolderPickerGivesTheFolderWithoutItsSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, result);
        QTemporaryDir temporary;
        folder.replace(u'@', temporary.path());
        result.replace(u'@', QDir::toNativeSeparators(temporary.path()));
        QString title;
        whenDialogShows([&](QDialog* dialog) {
            auto* box = qobject_cast<QFileDialog*>(dialog);
            if (!box)
                return;
            title = box->windowTitle();
            box->setDirectory(folder);
            // With nothing in the name box, accepting the dialog takes the folder it is showing.
            box->findChild<QLineEdit*>(u"fileNameEdit"_qs)->clear();
            dialog->accept();
        });
        QCOMPARE(m_dialogs.pickFolder(u"Choose a folder"_qs, temporary.path()), result);
        QCOMPARE(title, u"Choose a folder"_qs);
    }

    void aCancelledFolderPickerGivesNothing()
    {
        whenDialogShows([](QDialog* dialog) { dialog->reject(); });
        QCOMPARE(m_dialogs.pickFolder(u"Choose a folder"_qs, QDir::tempPath()), QString());
    }

    // Started from a menu, the working folder is wherever the desktop was: it is never used.
    void dialogsOpenWhereTheirCommandWasLastElseInTheHomeFolder()
    {
        QTemporaryDir working;
        QTemporaryDir used;
        QVERIFY(writeFile(used.filePath(u"a.txt"_qs), "a"));
        // The working folder belongs to the whole process, so the old one is kept to be put back
        // for later tests.
        const QString previousWorking = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        // A fresh object, because it remembers the folder of the last files chosen; the shared one
        // may already have a folder from another test.
        QtDialogs dialogs;
        QStringList opened;
        const auto note = [&](QDialog* dialog, const QString& choice) {
            auto* box = qobject_cast<QFileDialog*>(dialog);
            if (!box)
                return;
            // Notes where the dialog opened before anything is typed. An empty choice leaves it
            // open, so the helper cancels it.
            opened.append(box->directory().absolutePath());
            if (choice.isEmpty())
                return;
            box->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(choice);
            dialog->accept();
        };
        // An empty path and a folder that does not exist must both fall back to the home folder;
        // an existing one is used as it is.
        for (const QString& lastUsed : {QString(), u"/no/such/folder"_qs, used.path()}) {
            whenDialogShows([&](QDialog* dialog) { note(dialog, QString()); });
            dialogs.pickFolder(u"Please select folder:"_qs, lastUsed);
        }
        OpenFileDialogSettings settings;
        settings.filter = u"All Files (*.*)|*.*|"_qs;
        // The first file dialog has no earlier folder to go by, even though the folder picker was
        // just in "used". Choosing a file there makes the second one open in that file's folder.
        whenDialogShows([&](QDialog* dialog) { note(dialog, used.filePath(u"a.txt"_qs)); });
        QCOMPARE(dialogs.openFiles(settings), QDir::toNativeSeparators(used.filePath(u"a.txt"_qs)));
        whenDialogShows([&](QDialog* dialog) { note(dialog, QString()); });
        dialogs.openFiles(settings);
        // Put back before the final comparison, since a failed QCOMPARE returns at once.
        QVERIFY(QDir::setCurrent(previousWorking));
        const QString home = QDir::homePath();
        // Three folder pickers, then two file dialogs, in the order they opened.
        QCOMPARE(opened, (QStringList{home, home, used.path(), home, used.path()}));
    }

private:
    // Shared by the tests, so the title set in initTestCase holds for them.
    QtDialogs m_dialogs;
};

TRESSALINE_REGISTER_TEST(QtDialogsTest)
#include "qt_dialogs_test.moc"
