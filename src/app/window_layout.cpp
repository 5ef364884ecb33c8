#include "form1.h"

#include "widgets/list_view.h"
#include "widgets/option_indicator_style.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Positions and sizes are kept in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    const auto px = [](int value) { return (value + 7) / 15; };
    return {px(left), px(top), px(width), px(height)};
}

QFont arial(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// White ground, black text, and for the roles a palette made from one colour leaves to the
// desktop, colours that read well on white: a theme's own selection colour may not.
QPalette lightPalette()
{
    QPalette light{QColor(Qt::white)};
    light.setColor(QPalette::Highlight, QColor(0x1f, 0x5f, 0xa8));
    light.setColor(QPalette::HighlightedText, Qt::white);
    light.setColor(QPalette::PlaceholderText, QColor(0x6d, 0x6d, 0x6d));
    light.setColor(QPalette::Link, QColor(0x1f, 0x5f, 0xa8));
    light.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    light.setColor(QPalette::ToolTipText, Qt::black);
    return light;
}

// The verify box came after the layout was full: it takes a row of its own below the
// progress bar, spaced as the rows above, and the window grows by that row.
constexpr int kVerifyTop = 10410;
constexpr int kVerifyHeight = 300;
constexpr int kClientHeight = kVerifyTop + kVerifyHeight + 115;

const QString kHintSources = QStringLiteral(
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of "
    "window to reveal full names.");
const QString kHintDestinations = QStringLiteral(
    "Double-click item to remove it. Move | line to right and out of window to reveal full names.");
const QString kHintPreview = QStringLiteral("Move | line to right and out of window to reveal full names.");

} // namespace

void Form1::createControls()
{
    setFixedSize(twips(0, 0, 8040, kClientHeight).size());
    setFont(arial(9));
    // The window is white whatever the desktop's theme, so every colour on it comes from one
    // light palette: a dark theme's lists, option circles or text would otherwise sit on it
    // with colours meant for a dark ground.
    setPalette(lightPalette());
    setAutoFillBackground(true);

    const auto list = [&](auto* view, const QRect& area, const QString& hint) {
        view->setGeometry(area);
        view->setFont(arial(9));
        view->setToolTip(hint);
        return view;
    };
    ListView1 = list(new ListView(this), twips(120, 120, 7800, 1455), kHintSources);
    ListView2 = list(new ListView(this), twips(120, 3660, 7800, 1455), kHintDestinations);
    // Below the client area: it holds the rows the copy run reads and is never seen.
    ListView3 = list(new PlanView(this), twips(120, 11730, 7800, 1455), kHintPreview);
    ListView3->setFocusPolicy(Qt::NoFocus);

    // Each caption marks its own Alt key; assistive technology reads it without the marker.
    const auto button = [&](const QString& caption, const QRect& area) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(area);
        b->setFont(arial(11.25));
        b->setAutoDefault(true); // Enter and Return press the focused button, as Space does
        return b;
    };
    PushButton12 = button(QStringLiteral("Add F&older"), twips(120, 2170, 3840, 405));
    PushButton1 = button(QStringLiteral("Add &Files"), twips(120, 1670, 3840, 405));
    PushButton4 = button(QStringLiteral("Add All Files &In Folder"), twips(4080, 1670, 3840, 405));
    PushButton8 = button(QStringLiteral("&Load List Of Files From Text File"), twips(120, 2670, 3840, 405));
    PushButton6 = button(QStringLiteral("&Clear List"), twips(4080, 2170, 3840, 405));
    PushButton17 = button(QStringLiteral("&Remove Filenames Containing X"), twips(120, 3170, 3840, 405));
    PushButton11 = button(QStringLiteral("Remove Filenames &Not Contain.X"), twips(4080, 3170, 3840, 405));
    PushButton3 = button(QStringLiteral("Add Fol&ders"), twips(120, 5200, 3840, 405));
    PushButton5 = button(QStringLiteral("Add All S&ubfolders In Folder"), twips(4080, 5200, 3840, 405));
    PushButton10 = button(QStringLiteral("Load List Of Flders From &Text File"), twips(120, 5700, 3840, 405));
    PushButton7 = button(QStringLiteral("Cl&ear List"), twips(4080, 5700, 3840, 405));
    PushButton2 = button(QStringLiteral("&Start Copying"), twips(120, 9370, 7800, 405));

    ProgressBar1 = new LiteralProgressBar(this);
    ProgressBar1->setGeometry(twips(120, 9890, 7800, 405));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setAlignment(Qt::AlignCenter);
    ProgressBar1->setFormat(QStringLiteral("Progress Bar"));

    PushButton13 = button(QStringLiteral("Remove Entries Containin&g X"), twips(120, 6200, 3840, 405));
    PushButton14 = button(QStringLiteral("Remove Entries Not Containing &X"), twips(4080, 6195, 3840, 405));
    PushButton9 = button(QStringLiteral("Load Sa&mple/Example Files"), twips(4080, 2670, 3840, 405));

    Frame1 = new QGroupBox(QStringLiteral("Overwrite Option"), this);
    Frame1->setGeometry(twips(120, 8190, 7800, 1065));
    Option2 = new QRadioButton(QStringLiteral("Do not over&write file if the same file exists in destination"), Frame1);
    Option2->setGeometry(twips(240, 660, 6015, 255));
    Option1 = new QRadioButton(QStringLiteral("O&verwrite file if the same file exists in destination"), Frame1);
    Option1->setGeometry(twips(240, 300, 6015, 255));
    // The third choice came later: it takes the frame's free column beside the first two,
    // its caption on two lines.
    Option3 = new QRadioButton(QStringLiteral("Overwrite\nif c&hanged"), Frame1);
    Option3->setGeometry(twips(6360, 300, 1320, 615));

    // The choice that can lose data is told at a glance: a ring in the text's colour, and a
    // solid dot when chosen.
    auto* indicators = new OptionIndicatorStyle;
    indicators->setParent(this);
    for (QRadioButton* option : {Option1, Option2, Option3})
        option->setStyle(indicators);

    Check1 = new QCheckBox(QStringLiteral("Verify co&pies after writing"), this);
    Check1->setGeometry(twips(120, kVerifyTop, 7800, kVerifyHeight));

    Frame4 = new QGroupBox(QStringLiteral("3. Summary/Preview Before Copying"), this);
    Frame4->setGeometry(twips(120, 6660, 7800, 1440));
    Text4 = new PlanView(Frame4);
    Text4->setGeometry(twips(240, 300, 7300, 990));
}

// Tab goes through the window as it reads: top to bottom, left to right in each row.
void Form1::setTabOrder()
{
    const QList<QWidget*> order{ListView1,    PushButton1,  PushButton4,  PushButton12, PushButton6,
                                PushButton8,  PushButton9,  PushButton17, PushButton11, ListView2,
                                PushButton3,  PushButton5,  PushButton10, PushButton7,  PushButton13,
                                PushButton14, Text4,        Option1,      Option2,      Option3,
                                PushButton2,  ProgressBar1, Check1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
