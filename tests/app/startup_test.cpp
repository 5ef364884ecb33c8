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

// Relative luminance from 0 for black to 1 for white. The weights add up to 1 and green counts
// most, as the eye sees it brightest.
double luminance(const QColor& colour)
{
    // Turns a stored sRGB value into linear light before weighting; the straight piece near black
    // takes the place of the power curve there.
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, 1 to 21, as readability guidelines measure it.
double contrast(const QColor& a, const QColor& b)
{
    // Sorting by luminance makes the order of the arguments irrelevant. White on black gives 1.05
    // / 0.05 = 21 and two equal colours give 1; the added 0.05 also keeps black from making the
    // divisor zero.
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colour at the middle of an option's circle, as drawn.
QColor indicatorCentre(QRadioButton& option)
{
    // initFrom copies the widget's rectangle and state, from which the style works out where the
    // circle lies. That place is used directly as a pixel position in the grab, which fits at a
    // device pixel ratio of 1.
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
    // The text is hidden first and shown last, so the control is left with its text in place.
    // Hiding it must not resize the control, because the two images are compared pixel by pixel.
    showText(false);
    const QImage without = control.grab().toImage();
    showText(true);
    const QImage with = control.grab().toImage();
    QHash<QRgb, int> uses;
    // Letters cover less of a control than the ground behind them, so the colour counted most
    // often is taken as the ground.
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x)
            ++uses[with.pixel(x, y)];
    }
    const QColor ground(std::max_element(uses.keyValueBegin(), uses.keyValueEnd(),
                                         [](auto a, auto b) { return a.second < b.second; })
                            ->first);
    // 1 is the lowest ratio there is. If no pixel changes, because the text was not drawn at all
    // or has the colour of its ground, the result stays 1 and fails the callers' limit of 4.5.
    double best = 1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            // Pixels that are the same in both images belong to borders or icons and are passed
            // over, so a dark frame cannot pass for readable text. Taking the best value skips the
            // pale, smoothed edges of the letters.
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, contrast(with.pixelColor(x, y), ground));
        }
    }
    return best;
}

// A desktop theme with light text on dark grey.
QPalette darkTheme()
{
    // Starts from the current application palette, so roles not set here, such as Highlight, keep
    // the colours they had.
    QPalette dark = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, QColor(0x30, 0x30, 0x30));
    // 0xee on 0x30 has a contrast of roughly 11, so this theme is readable in itself. A text that
    // fails under it does so because light and dark were mixed from two sources.
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    return dark;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Form_Load reads the stored options and several tests save some, so each test and each data
    // row has to begin with an empty store.
    void init() { clearSettings(); }

    void windowHasTheLayoutOfTheTable()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        QCOMPARE(w.size(), QSize(536, 722));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.sourceList->geometry(), QRect(8, 8, 520, 97));
        QCOMPARE(w.destinationList->geometry(), QRect(8, 244, 520, 97));
        QVERIFY(w.previewRows->geometry().top() > w.height()); // never seen
        QCOMPARE(w.addAllFilesInFolderButton->geometry(), QRect(272, 111, 256, 27));
        QCOMPARE(w.startCopyingButton->geometry(), QRect(8, 625, 520, 27));
        QCOMPARE(w.overwriteOption->geometry(), QRect(16, 20, 401, 17));
        QCOMPARE(w.keepOption->geometry(), QRect(16, 44, 401, 17));
        // The third option stands in the frame beside the first two, its caption whole.
        QCOMPARE(w.overwriteIfChangedOption->parentWidget(), w.overwriteFrame);
        QCOMPARE(w.overwriteIfChangedOption->geometry(), QRect(424, 20, 88, 41));
        QVERIFY(w.overwriteFrame->contentsRect().contains(w.overwriteIfChangedOption->geometry()));
        QVERIFY(!w.overwriteIfChangedOption->geometry().intersects(
            w.overwriteOption->geometry().united(w.keepOption->geometry())));
#ifdef Q_OS_UNIX // Qt's offscreen screen on Windows has no fonts: each glyph is a wide box
        QVERIFY(w.overwriteIfChangedOption->sizeHint().width() <=
                w.overwriteIfChangedOption->width());
        QVERIFY(w.overwriteIfChangedOption->sizeHint().height() <=
                w.overwriteIfChangedOption->height());
#endif
        // The verify box and the sub-folders box share a row below the bar, their captions
        // whole, and the controls of the table keep their places.
        QCOMPARE(w.verifyBox->geometry(), QRect(8, 694, 256, 20));
        QCOMPARE(w.keepSubFoldersBox->geometry(), QRect(272, 694, 256, 20));
        for (const QCheckBox* box : {w.verifyBox, w.keepSubFoldersBox}) {
            QVERIFY(box->sizeHint().width() <= box->width());
            QVERIFY(box->sizeHint().height() <= box->height());
            QVERIFY(w.rect().contains(box->geometry()));
        }
        for (QWidget* other : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != w.verifyBox && other != w.previewRows && !other->isWindow())
                QVERIFY2(!other->geometry().intersects(w.verifyBox->geometry()),
                         other->metaObject()->className());
        }
        QCOMPARE(w.progressBar->geometry(), QRect(8, 659, 520, 27));
        QCOMPARE(w.previewText->parentWidget(), w.previewFrame);
        QCOMPARE(w.loadDestinationListButton->text(), u"Load List Of Flders From &Text File"_qs);
        QCOMPARE(w.removeSourcesNotContainingButton->text(), u"Remove Filenames &Not Contain.X"_qs);
        QCOMPARE(w.previewFrame->title(), u"3. Summary/Preview Before Copying"_qs);
        QCOMPARE(w.progressBar->text(), QString());
        QCOMPARE(w.addFilesButton->font().pointSizeF(), 11.25);
        QVERIFY(w.addFilesButton->font().bold());
        QCOMPARE(w.sourceList->font().pointSize(), 9);
        QVERIFY(w.destinationList->toolTip().startsWith(u"Double-click item to remove it."_qs));
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
    }

    void startUpSetsTitlesColumnsAndRecordsNoPreview()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QCOMPARE(w.windowTitle(), u"Tressaline Software"_qs);
        QCOMPARE(w.applicationTitle(), u"Tressaline"_qs);
        QCOMPARE(w.sourceList->model()->headerData(0, Qt::Horizontal),
                 QVariant(u"1. Source File(s)"_qs));
        QCOMPARE(w.destinationList->model()->headerData(0, Qt::Horizontal),
                 QVariant(u"2. Destination Folder(s)"_qs));
        QCOMPARE(w.sourceList->columnWidth(0), 467);
        // Neither count can be negative, so a sum of 0 means that both lists are empty.
        QCOMPARE(w.sourceList->count() + w.destinationList->count(), 0);
        QCOMPARE(w.previewPlan()->rowCount(), 0);
        // Boxes that name no title of their own show the one start-up hands the dialogs.
        QCOMPARE(fixture.dialogs.applicationTitle(), u"Tressaline"_qs);
    }

    // The stored values are "1" for the option chosen and "0" for the others, as text; the
    // first two read as they did before the third option came.
    void overwriteOptionIsRestored_data()
    {
        // The first three columns go into the store before start-up, the checked ones are what the
        // window must show, and the saved ones are what the store must hold afterwards.
        // reportedLine is the line number named in the error box, or 0 when no box may appear.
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
        // A null text makes the test skip the write, so the key is missing. "absent" is the text
        // that stored() gives for a key that is not there.
        const QString none;
        const QString one = u"1"_qs;
        const QString zero = u"0"_qs;
        const QString absent = u"absent"_qs;
        // With nothing stored the first option is selected and saved. In the other rows the first
        // stored 1 wins, and the save then sets the remaining keys to "0": 1, 1 and 1 become 1, 0
        // and 0.
        QTest::newRow("none stored") << none << none << none << true << false << false << one << zero << zero << 0;
        QTest::newRow("1 and 0, from before the third") << one << zero << none << true << false << false << one << zero << zero << 0;
        // Here the second option is selected, and saving it also adds the missing Option3 as "0".
        QTest::newRow("0 and 1, from before the third") << zero << one << none << false << true << false << zero << one << zero << 0;
        QTest::newRow("1, 0 and 0") << one << zero << zero << true << false << false << one << zero << zero << 0;
        QTest::newRow("0, 0 and 1") << zero << zero << one << false << false << true << zero << zero << one << 0;
        QTest::newRow("both 1") << one << one << none << true << false << false << one << zero << zero << 0;
        QTest::newRow("all 1") << one << one << one << true << false << false << one << zero << zero << 0;
        QTest::newRow("0, 1 and 1") << zero << one << one << false << true << false << zero << one << zero << 0;
        // A stored 0 for both is not the same as nothing stored: no option is selected, and since
        // nothing is saved, Option3 stays absent.
        QTest::newRow("both 0, from before the third") << zero << zero << none << false << false << false << zero << zero << absent << 0;
        QTest::newRow("blanks around") << u" 1 "_qs << zero << none << true << false << false << one << zero << zero << 0;
        // A text that is no number ends the restoring with a report. No option is selected and the
        // store keeps the text as it was; the line number tells which of the three values was at
        // fault.
        QTest::newRow("Option1 not a number") << u"abc"_qs << zero << none << false << false << false << u"abc"_qs << zero << absent << 138;
        QTest::newRow("Option2 not a number") << zero << u"x"_qs << none << false << false << false << zero << u"x"_qs << absent << 140;
        QTest::newRow("Option3 not a number") << zero << zero << u"2x"_qs << false << false << false << zero << zero << u"2x"_qs << 142;
        // "2" can be read as a number, so there is no report, but only 1 selects an option.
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
        // An answer is queued just for the rows that expect a box, and scriptUsed() below fails if
        // that box never came.
        if (reportedLine)
            fixture.dialogs.answerMessage();
        w.Form_Load();
        QTEST(w.overwriteOption->isChecked(), "checked1");
        QTEST(w.keepOption->isChecked(), "checked2");
        QTEST(w.overwriteIfChangedOption->isChecked(), "checked3");
        QTEST(stored(u"Option1"_qs), "saved1");
        QTEST(stored(u"Option2"_qs), "saved2");
        QTEST(stored(u"Option3"_qs), "saved3");
        QVERIFY(fixture.dialogs.scriptUsed());
        if (reportedLine) {
            QCOMPARE(fixture.dialogs.shown().size(), 1);
            const auto& report = fixture.dialogs.shown().at(0);
            QCOMPARE(report.title, u"Application Error"_qs);
            // The line ends right after the number, so 138 cannot match by accident as the start
            // of a longer number.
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
        // Null and empty differ here: the "empty" row does write a value, an empty one, and must
        // leave the box clear as well.
        if (!value.isNull())
            Settings::write(u"Check1"_qs, value);
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        QTEST(w.verifyBox->isChecked(), "checked");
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
        const QPoint onTheBox(4, w.verifyBox->height() / 2);
        QTest::mouseClick(w.verifyBox, Qt::LeftButton, {}, onTheBox);
        QCOMPARE(stored(u"Check1"_qs), u"1"_qs);
        // A second fixture stands for the next start while the first window lives on. The two
        // share nothing but the settings store, so a ticked box in the new window must have come
        // from there.
        WindowFixture next;
        Form1& again = next.create();
        again.Form_Load();
        QVERIFY(again.verifyBox->isChecked());
        // The first window's box is still ticked, so this click clears it and the store goes from
        // "1" to "0".
        QTest::mouseClick(w.verifyBox, Qt::LeftButton, {}, onTheBox);
        QCOMPARE(stored(u"Check1"_qs), u"0"_qs);
    }

#ifdef Q_OS_UNIX // a test cannot make the registry refuse a write
    // Start-up saves the option it selects; when the store cannot be written, that is one
    // report at the start-up step. A click reports under its own handler.
    void anUnwritableStoreIsReportedOnceAtStartUp()
    {
        // A plain file takes the name that the settings folder needs, so no settings file can be
        // made below it and each save fails.
        QTemporaryDir folder;
        // The real place is noted before setPath changes it; afterwards it could no longer be
        // asked for.
        const QString kept = settingsFolder();
        QVERIFY(writeFile(folder.filePath(u"Quarnwell"_qs), "not a folder"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // The path holds for the whole process. The guard puts it back even when a failed check
        // leaves the test early, so later tests do not write into a deleted folder.
        const auto restore = qScopeGuard(
            [&] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, kept); });
        WindowFixture fixture;
        Form1& w = fixture.create();
        for (int box = 0; box < 3; ++box) // the sample record (108, 124), then the option
            fixture.dialogs.answerMessage();
        w.Form_Load();
        QVERIFY(w.overwriteOption->isChecked());
        QVERIFY(fixture.dialogs.scriptUsed());
        const QStringList startUp = fixture.dialogs.messageTexts();
        // Filtering leaves out the boxes about the sample record. Just one text names an option:
        // the failed save of Option1 ends the step, so Option2 and Option3 bring no boxes of their
        // own.
        QCOMPARE(startUp.filter(u"Option"_qs),
                 QStringList{u"The setting \"Option1\" could not be saved.\r\n"
                             u"in Plenwick2021/08/31.Form1.Form_Load at line 138\r\r"
                             u"Please email screenshot of this message to "_qs +
                             QStringLiteral(TRESSALINE_SUPPORT_ADDRESS)});

        w.show();
        // A click, unlike start-up, goes on to the next key after a failed save, so three answers
        // are needed, one for each of the lines checked below.
        for (int box = 0; box < 3; ++box)
            fixture.dialogs.answerMessage();
        QTest::mouseClick(w.keepOption, Qt::LeftButton);
        // The fixture keeps all texts since it was made, so those from start-up are cut off the
        // front.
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
        // Reads the store anew at each call, so it shows what a click has really written and not
        // what a window holds in memory.
        const auto storedAll = [] {
            return QStringList{stored(u"Option1"_qs), stored(u"Option2"_qs), stored(u"Option3"_qs)};
        };
        QTest::mouseClick(w.overwriteIfChangedOption, Qt::LeftButton);
        QCOMPARE(storedAll(), (QStringList{u"0"_qs, u"0"_qs, u"1"_qs}));
        WindowFixture next;
        Form1& again = next.create();
        again.Form_Load();
        QVERIFY(again.overwriteIfChangedOption->isChecked() &&
                !again.overwriteOption->isChecked() && !again.keepOption->isChecked());
        // The first window is still open and shares the store, so its clicks can go on to test the
        // other two options.
        QTest::mouseClick(w.keepOption, Qt::LeftButton);
        QCOMPARE(storedAll(), (QStringList{u"0"_qs, u"1"_qs, u"0"_qs}));
        QTest::mouseClick(w.overwriteOption, Qt::LeftButton);
        QCOMPARE(storedAll(), (QStringList{u"1"_qs, u"0"_qs, u"0"_qs}));
    }

    void noSkinKeepsTheWindowWhite()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        // The white has to come from the palette, since no style sheet is set when the program
        // folder has no skin.
        QCOMPARE(w.styleSheet(), QString());
        QCOMPARE(w.overwriteFrame->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(w.overwriteOption->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // Under a dark desktop theme the window is dark too, as its file dialogs are, and every
    // text on it reads well; a skin, drawn for the white window, keeps it white.
    void theWindowFollowsADarkTheme()
    {
        const QPalette desktop = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        QApplication::setPalette(darkTheme());
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        for (QWidget* control :
             {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.overwriteFrame),
              static_cast<QWidget*>(w.overwriteOption), static_cast<QWidget*>(w.previewFrame)}) {
            QCOMPARE(control->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
            QCOMPARE(control->palette().color(QPalette::WindowText), QColor(0xee, 0xee, 0xee));
        }
        QCOMPARE(w.addFilesButton->palette().color(QPalette::Button), QColor(0x30, 0x30, 0x30));
        QCOMPARE(w.addFilesButton->palette().color(QPalette::ButtonText), QColor(0xee, 0xee, 0xee));
        // The lists are dark too, not light patches on the dark.
        QCOMPARE(w.sourceList->palette().color(QPalette::Base), QColor(0x30, 0x30, 0x30));
        QCOMPARE(w.sourceList->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee));
        // Every text is readable on what it is written on.
        for (const auto& [text, ground] : {std::pair{QPalette::WindowText, QPalette::Window},
                                           {QPalette::ButtonText, QPalette::Button},
                                           {QPalette::Text, QPalette::Base},
                                           {QPalette::HighlightedText, QPalette::Highlight}})
            QVERIFY(contrast(w.palette().color(text), w.palette().color(ground)) >= 4.5);
        // The chosen overwrite option stands out from the other and from the window.
        w.overwriteOption->setChecked(true);
        const QColor chosen = indicatorCentre(*w.overwriteOption);
        const QColor other = indicatorCentre(*w.keepOption);
        QVERIFY(contrast(chosen, other) >= 3);
        QVERIFY(contrast(chosen, w.palette().color(QPalette::Window)) >= 3);
        // A theme changed while the window is open is followed at once.
        QApplication::setPalette(desktop);
        QTRY_COMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
        QApplication::setPalette(darkTheme());
        QTRY_COMPARE(w.palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));

        // With a skin, frames and options take the button face and the text drawn on it.
        QVERIFY(writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, "QPushButton { color: navy; }"));
        Form1& skinned = fixture.create();
        skinned.Form_Load();
        QCOMPARE(skinned.addFilesButton->palette().color(QPalette::Button), QColor(Qt::white));
        QCOMPARE(skinned.keepOption->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
        QCOMPARE(skinned.keepOption->palette().color(QPalette::WindowText),
                 QColor(0xee, 0xee, 0xee));
    }

    // Under a dark theme, with and without a skin, every text as drawn stands out from its
    // ground, and the chosen overwrite option from the other.
    void everyTextIsReadableAsDrawnUnderADarkTheme_data()
    {
        // Empty bytes stand for no skin: the file is then not written and the style sheet must
        // stay empty.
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
        // One destination stays in place throughout, so adding or removing the single source is
        // enough to make the preview line come and go.
        w.destinationList->append(u"/d"_qs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The caption is read once, when the function is made, and kept by value, so it can be put
        // back after it was cleared. The parameter is auto* because options, check box and buttons
        // are passed as different types.
        const auto caption = [](auto* control) {
            const QString text = control->text();
            return [control, text](bool shown) { control->setText(shown ? text : QString()); };
        };
        const auto title = [](QGroupBox* frame) {
            const QString text = frame->title();
            return [frame, text](bool shown) { frame->setTitle(shown ? text : QString()); };
        };
        // Serves both the source list and the preview: with the source in place the list has a row
        // and the preview a line, without it both are empty. The call at the end carries the
        // change over to the preview.
        const auto row = [&](bool shown) {
            w.sourceList->clear();
            if (shown)
                w.sourceList->append(u"/src/report.pdf"_qs);
            w.CorrelateListviewsWrapper();
        };
        const auto barText = [&](bool shown) {
            w.progressBar->showText(shown ? u"Progress Bar"_qs : QString());
        };
        // Pairs a control with the way to show or hide its text, so that one loop can measure
        // captions, titles, rows and the bar alike. The name serves the failure message.
        struct Text
        {
            const char* name;
            QWidget* control;
            std::function<void(bool)> show;
        };
        const Text texts[] = {
            {"Option1", w.overwriteOption, caption(w.overwriteOption)},
            {"Option2", w.keepOption, caption(w.keepOption)},
            {"Check1", w.verifyBox, caption(w.verifyBox)},
            {"Frame1", w.overwriteFrame, title(w.overwriteFrame)},
            {"Frame4", w.previewFrame, title(w.previewFrame)},
            {"PushButton1", w.addFilesButton, caption(w.addFilesButton)},
            {"PushButton2", w.startCopyingButton, caption(w.startCopyingButton)},
            {"ListView1", w.sourceList, row},
            {"Text4", w.previewText, row},
            {"ProgressBar1", w.progressBar, barText},
        };
        for (const Text& text : texts) {
            // The list's column title is the same in both grabs and therefore does not count; what
            // is measured there is the row.
            const double ratio = drawnTextContrast(*text.control, text.show);
            QVERIFY2(ratio >= 4.5, qPrintable(u"%1: %2"_qs.arg(QLatin1String(text.name)).arg(ratio)));
        }

        // Chosen explicitly, so that the comparison does not hang on what start-up selected.
        w.overwriteOption->setChecked(true);
        QVERIFY(contrast(indicatorCentre(*w.overwriteOption), indicatorCentre(*w.keepOption)) >= 3);
    }

    void aSkinPaintsFramesAndOptionsButtonFace()
    {
        WindowFixture fixture;
        QVERIFY(
            writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, "QPushButton { color: navy; }"));
        Form1& w = fixture.create();
        // Taken before Form_Load, because the point is that a skin leaves the ground of the lists
        // as it was.
        const QColor listBase = w.sourceList->palette().color(QPalette::Base);
        w.Form_Load();
        // The skin names no colour for windows or frames, so their button face must come from the
        // application's palette.
        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        QCOMPARE(w.styleSheet(), u"QPushButton { color: navy; }"_qs);
        QCOMPARE(w.palette().color(QPalette::Window), buttonFace);
        QCOMPARE(w.previewFrame->palette().color(QPalette::Window), buttonFace);
        QCOMPARE(w.keepOption->palette().color(QPalette::Window), buttonFace);
        QCOMPARE(w.sourceList->palette().color(QPalette::Base), listBase);
    }

    // The style engine takes a widget's sheet of bare declarations as a rule for every widget;
    // brackets inside comments and strings are text.
    void aWellFormedSkinIsUsed_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("declarations only") << QByteArray("color: navy;");
        // A bare count of brackets would trip over the brace in the first comment, the one in the
        // quoted name and the round one at the end. The last comment is never closed and still
        // counts as a comment up to the end of the text.
        QTest::newRow("brackets in comments and strings")
            << QByteArray("/* { */ QLabel { font-family: \"a}b\"; } /* ( left open");
        QTest::newRow("at-rules") << QByteArray("@charset \"utf-8\"; @media screen { QLabel { color: red } }");
        // Semicolons with nothing before them are allowed around a rule, and the quoted value and
        // the rgb() call add properly nested brackets.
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
        // The sheet must arrive unchanged: a skin is used as a whole or not at all.
        QCOMPARE(w.styleSheet(), QString::fromUtf8(skin));
    }

    void anUnusableSkinIsReportedAndLeftOff_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::newRow("unparsable") << QByteArray("QPushButton { color: ");
        QTest::newRow("a brace too many") << QByteArray("QLabel { color: red; } }");
        // The length is given because the data begins with a zero byte; without it the text would
        // end there and the row would test an empty skin. Four bytes and the eight characters of "
        // garbage" make 12.
        QTest::newRow("binary") << QByteArray("\x00\x01\xfe\xff garbage", 12);
        QTest::newRow("a string left open") << QByteArray("QLabel { font-family: \"Liberation }");
        // Opening and closing brackets must pair up by kind: here the brace arrives while the
        // round bracket is still open.
        QTest::newRow("brackets crossed") << QByteArray("QLabel { color: rgb(1, 2, 3 }");
        QTest::newRow("a block with no selector") << QByteArray("{ color: red; }");
        QTest::newRow("text after the last rule") << QByteArray("QLabel { color: red; } garbage");
        // Bare declarations are accepted on their own, and so are rules, but not the one followed
        // by the other.
        QTest::newRow("declarations before a rule") << QByteArray("color: red; QLabel { }");
    }
    void anUnusableSkinIsReportedAndLeftOff()
    {
        QFETCH(QByteArray, skin);
        WindowFixture fixture;
        QVERIFY(writeFile(fixture.programFolder() + u"/x/o.cjs"_qs, skin));
        Form1& w = fixture.create();
        // Queued before Form_Load, since the report comes up while that call is running.
        fixture.dialogs.answerMessage();
        w.Form_Load();
        QVERIFY(fixture.dialogs.messageTexts().value(0).contains(u"Form_Load at line 100\r\r"_qs));
        // None of the rejected text may take effect, not even a part that is well formed, and the
        // window keeps the white it has without a skin.
        QCOMPARE(w.styleSheet(), QString());
        QCOMPARE(w.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(w.windowTitle(), u"Tressaline Software"_qs); // start-up went on
    }

    void theShippedHandPointerIsLoaded()
    {
        WindowFixture fixture;
        // The pointer file comes from the resources folder and is copied to the program folder,
        // where start-up looks for it, so this tests the very file that is shipped.
        QFile shipped(QStringLiteral(TRESSALINE_RESOURCES_DIR "/HAND-M.CUR"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(fixture.programFolder() + u"/HAND-M.CUR"_qs, shipped.readAll()));
        Form1& w = fixture.create();
        w.Form_Load();
        w.setMousePointer(Form1::HandPointer);
        // A bitmap shape means that the file was used, as the toolkit's own hand has another
        // shape. The hot spot shows that its position was read along with the picture.
        QCOMPARE(w.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(w.cursor().hotSpot(), QPoint(10, 2));
    }

    void aMissingOrBrokenHandPointerFallsBackToTheToolkitHand()
    {
        // The program folder has no pointer file at first. No answer is queued for this window,
        // because a missing file is no error and brings no report.
        WindowFixture fixture;
        Form1& missing = fixture.create();
        missing.Form_Load();
        missing.setMousePointer(Form1::HandPointer);
        QCOMPARE(missing.cursor().shape(), Qt::PointingHandCursor);

        // A file that is there but cannot be read is reported once, and the pointer falls back
        // just as it does for a missing one.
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
        // The three values lie 0.01 apart, so the rows cover the winning draw and its neighbours
        // on both sides. An error of one in turning the value into a draw would open the page in
        // the wrong row.
        QTest::newRow("seven") << 0.065 << u"https://tressaline.example/"_qs << 1;
        QTest::newRow("six") << 0.055 << u"https://tressaline.example/"_qs << 0;
        QTest::newRow("eight") << 0.075 << u"https://tressaline.example/"_qs << 0;
        // The draw wins here, but with no address set nothing may be opened.
        QTest::newRow("seven without an address") << 0.065 << QString() << 0;
    }
    void theHomePageOpensOnADrawOfSeven()
    {
        QFETCH(double, random);
        QFETCH(QString, homePage);
        WindowFixture fixture;
        // Both values are set before create(), so that they are in place for the new window and
        // its start-up.
        fixture.random.value = random;
        fixture.homePage = homePage;
        fixture.create().Form_Load();
        // The cast is needed because QTEST compares with a column of the same type, and "opened"
        // is an int.
        QTEST(int(fixture.launcher.addresses.size()), "opened");
    }

    void closingEndsTheProgramEvenDuringACommand()
    {
        WindowFixture fixture;
        Form1& w = fixture.create();
        w.Form_Load();
        w.show();
        // The timer cannot fire before the event loop turns, so the close falls inside
        // letEventsRun(), where a command would be halfway through its work.
        QTimer::singleShot(0, &w, [&] { w.close(); });
        w.letEventsRun(); // a command lets events run, and the window is closed meanwhile
        QCOMPARE(fixture.endProgramCalls, 1);

        // The second window has no command in progress, so closing it must leave the count from
        // the first at 1.
        Form1& idle = fixture.create();
        idle.show();
        idle.close();
        QCOMPARE(fixture.endProgramCalls, 1); // an idle window just closes
        QVERIFY(!idle.isVisible());
    }
};

TRESSALINE_REGISTER_TEST(StartupTest)
#include "startup_test.moc"
