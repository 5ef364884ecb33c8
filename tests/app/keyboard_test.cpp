#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class KeyboardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before each data row too, not just once per test function.
    void init() { clearSettings(); }

    void enterReturnAndSpacePressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Qt reports the Enter key of the numeric pad as Key_Enter with the keypad modifier, and
        // the main key as Key_Return, so they need separate rows.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void enterReturnAndSpacePressTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.sourceList->append({u"/a.txt"_qs, u"/b.txt"_qs});
        w.clearSourcesButton->setFocus(); // the sources' "Clear List"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.sourceList->count(), 0);
    }

    void tabGoesTopToBottomAndLeftToRight()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load(); // selects the first overwrite option
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QList<QWidget*> expected{w.sourceList,
                                       w.addFilesButton,
                                       w.addAllFilesInFolderButton,
                                       w.addFolderButton,
                                       w.clearSourcesButton,
                                       w.loadSourceListButton,
                                       w.loadSamplesButton,
                                       w.removeSourcesContainingButton,
                                       w.removeSourcesNotContainingButton,
                                       w.destinationList,
                                       w.addFoldersButton,
                                       w.addAllSubfoldersButton,
                                       w.loadDestinationListButton,
                                       w.clearDestinationsButton,
                                       w.removeDestinationsContainingButton,
                                       w.removeDestinationsNotContainingButton,
                                       w.previewText,
                                       w.overwriteOption,
                                       w.startCopyingButton,
                                       w.verifyBox,
                                       w.keepSubFoldersBox,
                                       w.sourceList};
        w.sourceList->setFocus();
        QList<QWidget*> visited{QApplication::focusWidget()};
        while (visited.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        QCOMPARE(visited, expected);
    }
};

TRESSALINE_REGISTER_TEST(KeyboardTest)
#include "keyboard_test.moc"
