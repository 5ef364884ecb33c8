#include "build_options.h"
#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "widgets/list_view.h"
#include "core/settings.h"
#include "widgets/plan_view.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QGroupBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, 1 to 21, as readability guidelines measure it.
double contrast(const QColor& a, const QColor& b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colour at the middle of an option's circle, as drawn.
QColor indicatorCentre(QRadioButton& option)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    const QRect circle = option.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, &option);
    return option.grab().toImage().pixelColor(circle.center());
}

// How far the text of `control` stands from the ground it is written on, as drawn: the
// pixels that change when the text is shown (`showText(true)`) against the colour the grab
// shows most.
double drawnTextContrast(QWidget& control, const std::function<void(bool shown)>& showText)
{
    showText(false);
    const QImage without = control.grab().toImage();
    showText(true);
    const QImage with = control.grab().toImage();
    QHash<QRgb, int> uses;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x)
            ++uses[with.pixel(x, y)];
    }
    const QColor ground(std::max_element(uses.keyValueBegin(), uses.keyValueEnd(),
                                         [](auto a, auto b) { return a.second < b.second; })
                            ->first);
    double best = 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, contrast(with.pixelColor(x, y), ground));
        }
    }
    return best;
}

// A desktop theme with light text on dark grey.
QPalette darkTheme()
{
    QPalette dark = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, QColor(0x30, 0x30, 0x30));
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    return dark;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { clearSettings(); }

    void windowHasTheLayoutOfTheTable()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        QCOMPARE(w.size(), QSize(536, 722));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.ListView1->geometry(), QRect(8, 8, 520, 97));
        QCOMPARE(w.ListView2->geometry(), QRect(8, 244, 520, 97));
        QVERIFY(w.ListView3->geometry().top() > w.height()); // never seen
        QCOMPARE(w.PushButton4->geometry(), QRect(272, 111, 256, 27));
        QCOMPARE(w.PushButton2->geometry(), QRect(8, 625, 520, 27));
        QCOMPARE(w.Option1->geometry(), QRect(16, 20, 401, 17));
        QCOMPARE(w.Option2->geometry(), QRect(16, 44, 401, 17));
        // The third option stands in the frame beside the first two, its caption whole.
        QCOMPARE(w.Option3->parentWidget(), w.Frame1);
        QCOMPARE(w.Option3->geometry(), QRect(424, 20, 88, 41));
        QVERIFY(w.Frame1->contentsRect().contains(w.Option3->geometry()));
        QVERIFY(!w.Option3->geometry().intersects(w.Option1->geometry().united(w.Option2->geometry())));
#ifdef Q_OS_UNIX // Qt's offscreen screen on Windows has no fonts: each glyph is a wide box
        QVERIFY(w.Option3->sizeHint().width() <= w.Option3->width());
        QVERIFY(w.Option3->sizeHint().height() <= w.Option3->height());
#endif
        // The verify box has a row of its own below the bar, its caption whole, and the
        // controls of the table keep their places.
        QCOMPARE(w.Check1->geometry(), QRect(8, 694, 520, 20));
        QVERIFY(w.Check1->sizeHint().width() <= w.Check1->width());
        QVERIFY(w.Check1->sizeHint().height() <= w.Check1->height());
        QVERIFY(w.rect().contains(w.Check1->geometry()));
        for (QWidget* other : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != w.Check1 && other != w.ListView3 && !other->isWindow())
                QVERIFY2(!other->geometry().intersects(w.Check1->geometry()),
                         other->metaObject()->className());
        }
        QCOMPARE(w.ProgressBar1->geometry(), QRect(8, 659, 520, 27));
        QCOMPARE(w.Text4->parentWidget(), w.Frame4);
        QCOMPARE(w.PushButton10->text(), u"Load List Of Flders From &Text File"_qs);
        QCOMPARE(w.PushButton11->text(), u"Remove Filenames &Not Contain.X"_qs);
        QCOMPARE(w.Frame4->title(), u"3. Summary/Preview Before Copying"_qs);
        QCOMPARE(w.ProgressBar1->text(), u"Progress Bar"_qs);
        QCOMPARE(w.PushButton1->font().pointSizeF(), 11.25);
        QVERIFY(w.PushButton1->font().bold());
        QCOMPARE(w.ListView1->font().pointSize(), 9);
        QVERIFY(w.ListView2->toolTip().startsWith(u"Double-click item to remove it."_qs));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    }

    void startUpSetsTitlesColumnsAndRecordsNoPreview()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QCOMPARE(w.windowTitle(), u"Tressaline Software"_qs);
        QCOMPARE(w.applicationTitle(), u"Tressaline"_qs);
        QCOMPARE(w.ListView1->model()->headerData(0, Qt::Horizontal), QVariant(u"1. Source File(s)"_qs));
        QCOMPARE(w.ListView2->model()->headerData(0, Qt::Horizontal), QVariant(u"2. Destination Folder(s)"_qs));
        QCOMPARE(w.ListView1->columnWidth(0), 467);
        QCOMPARE(w.ListView1->count() + w.ListView2->count(), 0);
        QCOMPARE(w.previewPlan()->rowCount(), 0);
        // Boxes that name no title of their own show the one start-up hands the dialogs.
        QCOMPARE(fixture.dialogs.applicationTitle(), u"Tressaline"_qs);
    }

    // The stored values are "1" for the option chosen and "0" for the others, as text; the
    // first two read as they did before the third option came.
    void overwriteOptionIsRestored_data()
    {
        QTest::addColumn<QString>("option1");
        QTest::addColumn<QString>("option2");
        QTest::addColumn<QString>("option3"); // a null text: nothing stored
        QTest::addColumn<bool>("checked1");
        QTest::addColumn<bool>("checked2");
        QTest::addColumn<bool>("checked3");
        QTest::addColumn<QString>("saved1");
        QTest::addColumn<QString>("saved2");
        QTest::addColumn<QString>("saved3");
        QTest::addColumn<int>("reportedLine");
        const QString none;
        const QString one = u"1"_qs;
        const QString zero = u"0"_qs;
        const QString absent = u"absent"_qs;
        QTest::newRow("none stored") << none << none << none << true << false << false << one << zero << zero << 0;
        QTest::newRow("1 and 0, from before the third") << one << zero << none << true << false << false << one << zero << zero << 0;
        QTest::newRow("0 and 1, from before the third") << zero << one << none << false << true << false << zero << one << zero << 0;
        QTest::newRow("1, 0 and 0") << one << zero << zero << true << false << false << one << zero << zero << 0;
        QTest::newRow("0, 0 and 1") << zero << zero << one << false << false << true << zero << zero << one << 0;
        QTest::newRow("both 1") << one << one << none << true << false << false << one << zero << zero << 0;
        QTest::newRow("all 1") << one << one << one << true << false << false << one << zero << zero << 0;
        QTest::newRow("0, 1 and 1") << zero << one << one << false << true << false << zero << one << zero << 0;
        QTest::newRow("both 0, from before the third") << zero << zero << none << false << false << false << zero << zero << absent << 0;
        QTest::newRow("blanks around") << u" 1 "_qs << zero << none << true << false << false << one << zero << zero << 0;
        QTest::newRow("Option1 not a number") << u"abc"_qs << zero << none << false << false << false << u"abc"_qs << zero << absent << 138;
        QTest::newRow("Option2 not a number") << zero << u"x"_qs << none << false << false << false << zero << u"x"_qs << absent << 140;
        QTest::newRow("Option3 not a number") << zero << zero << u"2x"_qs << false << false << false << zero << zero << u"2x"_qs << 142;
        QTest::newRow("Option3 another number") << zero << zero << u"2"_qs << false << false << false << zero << zero << u"2"_qs << 0;
    }
    void overwriteOptionIsRestored()
    {
        QFETCH(QString, option1);
        QFETCH(QString, option2);
        QFETCH(QString, option3);
        QFETCH(int, reportedLine);
        for (const auto& [key, value] : {std::pair(u"Option1"_qs, option1), std::pair(u"Option2"_qs, option2),
                                         std::pair(u"Option3"_qs, option3)}) {
            if (!value.isNull())
                Settings::write(key, value);
        }
        WindowFixture fixture;
        Form1& w = fixture.create();
        if (reportedLine)
            fixture.dialogs.answerMessage();
        w.Form_Load();
        QTEST(w.Option1->isChecked(), "checked1");
        QTEST(w.Option2->isChecked(), "checked2");
        QTEST(w.Option3->isChecked(), "checked3");
        QTEST(stored(u"Option1"_qs), "saved1");
        QTEST(stored(u"Option2"_qs), "saved2");
        QTEST(stored(u"Option3"_qs), "saved3");
        QVERIFY(fixture.dialogs.scriptUsed());
        if (reportedLine) {
            QCOMPARE(fixture.dialogs.shown().size(), 1);
            const auto& report = fixture.dialogs.shown().at(0);
            QCOMPARE(report.title, u"Application Error"_qs);
            QVERIFY(report.text.contains(u"\r\nin Plenwick2021/08/31.Form1.Form_Load at line "_qs
                                         + QString::number(reportedLine) + u"\r\r"_qs));
        }
    }

    // Only a stored "1" (as a number) turns verifying on; a value the program did not write
    // leaves it off without a report.
    void verifyBoxIsRestored_data()
    {
        QTest::addColumn<QString>("value"); // a null text: nothing stored
        QTest::addColumn<bool>("checked");
        QTest::newRow("none stored") << QString() << false;
        QTest::newRow("1") << u"1"_qs << true;
        QTest::newRow("blanks around 1") << u" 1 "_qs << true;
        QTest::newRow("0") << u"0"_qs << false;
        QTest::newRow("another number") << u"2"_qs << false;
        QTest::newRow("not a number") << u"yes"_qs << false;
        QTest::newRow("empty") << u""_qs << false;
    }
    void verifyBoxIsRestored()
    {
        QFETCH(QString, value);
        if (!value.isNull())
            Settings::write(u"Check1"_qs, value);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QTEST(w.Check1->isChecked(), "checked");
        QVERIFY(fixture.dialogs.shown().isEmpty());
        QCOMPARE(stored(u"Check1"_qs), value.isNull() ? u"absent"_qs : value); // reading writes nothing
    }

    // Each click saves the box, and the next start shows it as left.
    void clickingTheVerifyBoxSavesItForTheNextStart()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        // The box answers on its square and caption, not across the whole row.
        const QPoint onTheBox(4, w.Check1->height() / 2);
        QTest::mouseClick(w.Check1, Qt::LeftButton, {}, onTheBox);
        QCOMPARE(stored(u"Check1"_qs), u"1"_qs);
        WindowFixture next;
        Form1& again = next.create();
        again.Form_Load();
        QVERIFY(again.Check1->isChecked());
        QTest::mouseClick(w.Check1, Qt::LeftButton, {}, onTheBox);
        QCOMPARE(stored(u"Check1"_qs), u"0"_qs);
    }

#ifdef Q_OS_UNIX // a test cannot make the registry refuse a write
    // Start-up saves the option it selects; when the store cannot be written, that is one
    // report at the start-up step. A click reports under its own handler.
    void anUnwritableStoreIsReportedOnceAtStartUp()
    {
        QTemporaryDir folder;
        const QString kept = settingsFolder();
        QVERIFY(writeFile(folder.filePath(u"Quarnwell"_qs), "not a folder"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        const auto restore = qScopeGuard(
            [&] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kept); });
        WindowFixture fixture;
        Form1& w = fixture.create();
        for (int box = 0; box < 3; ++box) // the sample record (108, 124), then the option
            fixture.dialogs.answerMessage();
        w.Form_Load();
        QVERIFY(w.Option1->isChecked());
        QVERIFY(fixture.dialogs.scriptUsed());
        const QStringList startUp = fixture.dialogs.messageTexts();
        QCOMPARE(startUp.filter(u"Option"_qs),
                 QStringList{u"The setting \"Option1\" could not be saved.\r\n"
                             u"in Plenwick2021/08/31.Form1.Form_Load at line 138\r\r"
                             u"Please email screenshot of this message to "_qs +
                             QStringLiteral(TRESSALINE_SUPPORT_ADDRESS)});

        w.show();
        for (int box = 0; box < 3; ++box)
            fixture.dialogs.answerMessage();
        QTest::mouseClick(w.Option2, Qt::LeftButton);
        const QStringList clicked = fixture.dialogs.messageTexts().mid(startUp.size());
        QCOMPARE(clicked.size(), 3);
        QVERIFY(clicked[0].contains(u"Form1.Option2_Click at line 100\r\r"_qs));
        QVERIFY(clicked[1].contains(u"Form1.Option2_Click at line 102\r\r"_qs));
        QVERIFY(clicked[2].contains(u"Form1.Option2_Click at line 104\r\r"_qs));
    }
#endif

    // Each click saves all three, and the next start shows the option clicked.
    void clickingAnOptionSavesAll()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        const auto storedAll = [] {
            return QStringList{stored(u"Option1"_qs), stored(u"Option2"_qs), stored(u"Option3"_qs)};
        };
        QTest::mouseClick(w.Option3, Qt::LeftButton);
        QCOMPARE(storedAll(), (QStringList{u"0"_qs, u"0"_qs, u"1"_qs}));
        WindowFixture next;
        Form1& again = next.create();
        again.Form_Load();
        QVERIFY(again.Option3->isChecked() && !again.Option1->isChecked() && !again.Option2->isChecked());
        QTest::mouseClick(w.Option2, Qt::LeftButton);
        QCOMPARE(storedAll(), (QStringList{u"0"_qs, u"1"_qs, u"0"_qs}));
        QTest::mouseClick(w.Option1, Qt::LeftButton);
        QCOMPARE(storedAll(), (QStringList{u"1"_qs, u"0"_qs, u"0"_qs}));
    }

    void noSkinKeepsTheWindowWhite()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QCOMPARE(w.styleSheet(), QString());
        QCOMPARE(w.Frame1->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(w.Option1->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // A dark desktop theme writes light text; on the window's white it must be black.
    void whiteIsWrittenOnInBlackUnderADarkTheme()
    {
        const QPalette desktop = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        QApplication::setPalette(darkTheme());
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        for (QWidget* control : {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.Frame1),
                                 static_cast<QWidget*>(w.Option1), static_cast<QWidget*>(w.Frame4)}) {
            QCOMPARE(control->palette().color(QPalette::Window), QColor(Qt::white));
            QCOMPARE(control->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QCOMPARE(w.PushButton1->palette().color(QPalette::Button), QColor(Qt::white));
        QCOMPARE(w.PushButton1->palette().color(QPalette::ButtonText), QColor(Qt::black));
        // The lists are light too, not dark patches on the white.
        QCOMPARE(w.ListView1->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(w.ListView1->palette().color(QPalette::Text), QColor(Qt::black));
        // Every text is readable on what it is written on.
        for (const auto& [text, ground] : {std::pair{QPalette::WindowText, QPalette::Window},
                                           {QPalette::ButtonText, QPalette::Button},
                                           {QPalette::Text, QPalette::Base},
                                           {QPalette::HighlightedText, QPalette::Highlight}})
            QVERIFY(contrast(w.palette().color(text), w.palette().color(ground)) >= 4.5);
        // The chosen overwrite option stands out from the other and from the window.
        w.Option1->setChecked(true);
        const QColor chosen = indicatorCentre(*w.Option1);
        const QColor other = indicatorCentre(*w.Option2);
        QVERIFY(contrast(chosen, other) >= 3);
        QVERIFY(contrast(chosen, w.palette().color(QPalette::Window)) >= 3);

        // With a skin, frames and options take the button face and the text drawn on it.
        QVERIFY(writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, "QPushButton { color: navy; }"));
        Form1& skinned = fixture.create();
        skinned.Form_Load();
        QCOMPARE(skinned.Option2->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
        QCOMPARE(skinned.Option2->palette().color(QPalette::WindowText), QColor(0xee, 0xee, 0xee));
    }

    // Under a dark theme, with and without a skin, every text as drawn stands out from its
    // ground, and the chosen overwrite option from the other.
    void everyTextIsReadableAsDrawnUnderADarkTheme_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("no skin") << QByteArray();
        QTest::newRow("skin") << QByteArray("QPushButton { color: navy; }");
    }
    void everyTextIsReadableAsDrawnUnderADarkTheme()
    {
        QFETCH(QByteArray, skin);
        const QPalette desktop = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        QApplication::setPalette(darkTheme());
        WindowFixture fixture;
        if (!skin.isEmpty())
            QVERIFY(writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, skin));
        Form1& w = fixture.create();
        w.Form_Load();
        QCOMPARE(w.styleSheet(), QString::fromUtf8(skin));
        w.ListView2->append(u"/d"_qs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const auto caption = [](auto* control) {
            const QString text = control->text();
            return [control, text](bool shown) { control->setText(shown ? text : QString()); };
        };
        const auto title = [](QGroupBox* frame) {
            const QString text = frame->title();
            return [frame, text](bool shown) { frame->setTitle(shown ? text : QString()); };
        };
        const auto row = [&](bool shown) {
            w.ListView1->clear();
            if (shown)
                w.ListView1->append(u"/src/report.pdf"_qs);
            w.CorrelateListviewsWrapper();
        };
        const auto barText = [&](bool shown) { w.ProgressBar1->showText(shown ? u"Progress Bar"_qs : QString()); };
        struct Text
        {
            const char* name;
            QWidget* control;
            std::function<void(bool)> show;
        };
        const Text texts[] = {
            {"Option1", w.Option1, caption(w.Option1)},
            {"Option2", w.Option2, caption(w.Option2)},
            {"Check1", w.Check1, caption(w.Check1)},
            {"Frame1", w.Frame1, title(w.Frame1)},
            {"Frame4", w.Frame4, title(w.Frame4)},
            {"PushButton1", w.PushButton1, caption(w.PushButton1)},
            {"PushButton2", w.PushButton2, caption(w.PushButton2)},
            {"ListView1", w.ListView1, row},
            {"Text4", w.Text4, row},
            {"ProgressBar1", w.ProgressBar1, barText},
        };
        for (const Text& text : texts) {
            const double ratio = drawnTextContrast(*text.control, text.show);
            QVERIFY2(ratio >= 4.5, qPrintable(u"%1: %2"_qs.arg(QLatin1String(text.name)).arg(ratio)));
        }

        w.Option1->setChecked(true);
        QVERIFY(contrast(indicatorCentre(*w.Option1), indicatorCentre(*w.Option2)) >= 3);
    }

    void aSkinPaintsFramesAndOptionsButtonFace()
    {
        WindowFixture fixture;
        QVERIFY(
            writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, "QPushButton { color: navy; }"));
        Form1& w = fixture.create();
        const QColor listBase = w.ListView1->palette().color(QPalette::Base);
        w.Form_Load();
        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        QCOMPARE(w.styleSheet(), u"QPushButton { color: navy; }"_qs);
        QCOMPARE(w.palette().color(QPalette::Window), buttonFace);
        QCOMPARE(w.Frame4->palette().color(QPalette::Window), buttonFace);
        QCOMPARE(w.Option2->palette().color(QPalette::Window), buttonFace);
        QCOMPARE(w.ListView1->palette().color(QPalette::Base), listBase);
    }

    // The style engine takes a widget's sheet of bare declarations as a rule for every widget;
    // brackets inside comments and strings are text.
    void aWellFormedSkinIsUsed_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("declarations only") << QByteArray("color: navy;");
        QTest::newRow("brackets in comments and strings")
            << QByteArray("/* { */ QLabel { font-family: \"a}b\"; } /* ( left open");
        QTest::newRow("at-rules") << QByteArray("@charset \"utf-8\"; @media screen { QLabel { color: red } }");
        QTest::newRow("empty statements") << QByteArray("; QLabel[text=\"x\"] { color: rgb(1, 2, 3) } ;");
    }
    void aWellFormedSkinIsUsed()
    {
        QFETCH(QByteArray, skin);
        WindowFixture fixture;
        QVERIFY(writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, skin));
        Form1& w = fixture.create();
        w.Form_Load();
        QVERIFY(fixture.dialogs.shown().isEmpty());
        QCOMPARE(w.styleSheet(), QString::fromUtf8(skin));
    }

    void anUnusableSkinIsReportedAndLeftOff_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("unparsable") << QByteArray("QPushButton { color: ");
        QTest::newRow("a brace too many") << QByteArray("QLabel { color: red; } }");
        QTest::newRow("binary") << QByteArray("\x00\x01\xfe\xff garbage", 12);
        QTest::newRow("a string left open") << QByteArray("QLabel { font-family: \"Liberation }");
        QTest::newRow("brackets crossed") << QByteArray("QLabel { color: rgb(1, 2, 3 }");
        QTest::newRow("a block with no selector") << QByteArray("{ color: red; }");
        QTest::newRow("text after the last rule") << QByteArray("QLabel { color: red; } garbage");
        QTest::newRow("declarations before a rule") << QByteArray("color: red; QLabel { }");
    }
    void anUnusableSkinIsReportedAndLeftOff()
    {
        QFETCH(QByteArray, skin);
        WindowFixture fixture;
        QVERIFY(writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, skin));
        Form1& w = fixture.create();
        fixture.dialogs.answerMessage();
        w.Form_Load();
        QVERIFY(fixture.dialogs.messageTexts().value(0).contains(u"Form_Load at line 100\r\r"_qs));
        QCOMPARE(w.styleSheet(), QString());
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(w.windowTitle(), u"Tressaline Software"_qs); // start-up went on
    }

    void theShippedHandPointerIsLoaded()
    {
        WindowFixture fixture;
        QFile shipped(QStringLiteral(TRESSALINE_RESOURCES_DIR "/HAND-M.CUR"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(fixture.programFolder() + u"/HAND-M.CUR"_qs, shipped.readAll()));
        Form1& w = fixture.create();
        w.Form_Load();
        w.setMousePointer(Form1::HandPointer);
        QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(w.cursor().hotSpot(), QPoint(10, 2));
    }

    void aMissingOrBrokenHandPointerFallsBackToTheToolkitHand()
    {
        WindowFixture fixture;
        Form1& missing = fixture.create();
        missing.Form_Load();
        missing.setMousePointer(Form1::HandPointer);
        QCOMPARE(missing.cursor().shape(), Qt::PointingHandCursor);

        QVERIFY(writeFile(fixture.programFolder() + u"/HAND-M.CUR"_qs, "not a cursor"));
        Form1& broken = fixture.create();
        fixture.dialogs.answerMessage();
        broken.Form_Load();
        QVERIFY(fixture.dialogs.messageTexts().value(0).contains(u"Form_Load at line 106\r\r"_qs));
        broken.setMousePointer(Form1::HandPointer);
        QCOMPARE(broken.cursor().shape(), Qt::PointingHandCursor);
    }

    void theHomePageOpensOnADrawOfSeven_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<QString>("homePage");
        QTest::addColumn<int>("opened");
        QTest::newRow("seven") << 0.065 << u"https://tressaline.example/"_qs << 1;
        QTest::newRow("six") << 0.055 << u"https://tressaline.example/"_qs << 0;
        QTest::newRow("eight") << 0.075 << u"https://tressaline.example/"_qs << 0;
        QTest::newRow("seven without an address") << 0.065 << QString() << 0;
    }
    void theHomePageOpensOnADrawOfSeven()
    {
        QFETCH(double, random);
        QFETCH(QString, homePage);
        WindowFixture fixture;
        fixture.random.value = random;
        fixture.homePage = homePage;
        fixture.create().Form_Load();
        QTEST(int(fixture.launcher.addresses.size()), "opened");
    }

    void closingEndsTheProgramEvenDuringACommand()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        QTimer::singleShot(0, &w, [&] { w.close(); });
        w.letEventsRun(); // a command lets events run, and the window is closed meanwhile
        QCOMPARE(fixture.endProgramCalls, 1);

        Form1& idle = fixture.create();
        idle.show();
        idle.close();
        QCOMPARE(fixture.endProgramCalls, 1); // an idle window just closes
        QVERIFY(!idle.isVisible());
    }
};

TRESSALINE_REGISTER_TEST(StartupTest)
#include "startup_test.moc"
