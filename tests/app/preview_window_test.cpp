/*
 * Checks the plan behind the preview and the views that draw it. The first two tests go through
 * the window: they fill the lists, call CorrelateListviewsWrapper to build a plan, then read it
 * back from the views or select and copy its rows. The last one gives a plan straight to a
 * PlanView, with far more rows than could be kept as text.
 */
#include "fake_file_system.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

class PreviewWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rebuildShowsEveryPairInBothViews()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.sourceList->append({nativeStyle(u"/src/a.txt"), nativeStyle(u"/src/b.txt")});
        // The second destination has no final separator, yet its target must still come out as
        // "/d2/a.txt". That is row 1, since a source runs through all the destinations before the
        // next source starts.
        w.destinationList->append({nativeStyle(u"/d1/"), nativeStyle(u"/d2")});
        w.CorrelateListviewsWrapper();
        QCOMPARE(w.previewRows->plan()->rowCount(), 4);
        // Both views must hold the very same plan, not two equal ones.
        QCOMPARE(w.previewText->plan(), w.previewRows->plan());
        QCOMPARE(w.previewPlan()->rowText(1),
                 u"%1 will be copied to %2"_qs.arg(nativeStyle(u"/src/a.txt"), nativeStyle(u"/d2/a.txt")));

        // The plan is a snapshot: changing a list shows only after the next rebuild.
        w.destinationList->clear();
        QCOMPARE(w.previewPlan()->rowCount(), 4);
        w.CorrelateListviewsWrapper();
        QCOMPARE(w.previewPlan()->rowCount(), 0);
        QCOMPARE(w.previewText->plan()->rowCount(), 0);
    }

    void previewTextCanBeSelectedAndCopied()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        w.sourceList->append({nativeStyle(u"/a"), nativeStyle(u"/b"), nativeStyle(u"/c")});
        w.destinationList->append(nativeStyle(u"/d"));
        const auto row = [](char16_t name) {
            return u"%1 will be copied to %2\n"_qs.arg(nativeStyle(u"/"_qs + name),
                                                       nativeStyle(u"/d/"_qs + name));
        };
        w.CorrelateListviewsWrapper();
        w.previewText->setFocus();
        QTest::keyClick(w.previewText, Qt::Key_Down); // the first row
        QTest::keyClick(w.previewText, Qt::Key_Down);
        // Shift keeps the selection's start at b and extends it to c.
        QTest::keyClick(w.previewText, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(w.previewText->selectedText(), row(u'b') + row(u'c'));
        QTest::keyClick(w.previewText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.previewText, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), row(u'a') + row(u'b') + row(u'c'));
    }

    void aHugePlanScrollsToItsEnd()
    {
        QStringList many;
        for (int i = 0; i < 100000; ++i)
            many.append(u"/f/"_qs + QString::number(i));
        PlanView view;
        view.resize(400, 200);
        view.show();
        // 100,000 sources times 100,000 destinations make 10,000,000,000 rows, beyond a 32-bit
        // int, so row numbers must be 64-bit and texts made on demand. The POSIX style keeps the
        // expected text the same on all platforms.
        view.setPlan(std::make_shared<const PreviewPlan>(many, many, PathStyle::posix()));
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
        // The last row pairs the last source with the last destination, so "/f/99999" is copied
        // into the folder "/f/99999" under its own name "99999".
        QCOMPARE(view.selectedText(), u"/f/99999 will be copied to /f/99999/99999\n"_qs);
    }
};

TRESSALINE_REGISTER_TEST(PreviewWindowTest)
#include "preview_window_test.moc"
