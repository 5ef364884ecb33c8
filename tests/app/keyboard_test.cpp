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
    void init() { clearSettings(); }

    void enterReturnAndSpacePressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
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
        w.ListView1->append({u"/a.txt"_qs, u"/b.txt"_qs});
        w.PushButton6->setFocus(); // the sources' "Clear List"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.ListView1->count(), 0);
    }

    void tabGoesTopToBottomAndLeftToRight()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load(); // selects the first overwrite option
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QList<QWidget*> expected{
            w.ListView1,    w.PushButton1, w.PushButton4,  w.PushButton12, w.PushButton6,
            w.PushButton8,  w.PushButton9, w.PushButton17, w.PushButton11, w.ListView2,
            w.PushButton3,  w.PushButton5, w.PushButton10, w.PushButton7,  w.PushButton13,
            w.PushButton14, w.Text4,       w.Option1,      w.PushButton2,  w.Check1,
            w.ListView1};
        w.ListView1->setFocus();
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
