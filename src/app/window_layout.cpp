#include "form1.h"

#include "widgets/colour_contrast.h"
#include "widgets/list_view.h"
#include "widgets/option_indicator_style.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"
#include "widgets/theme_watch.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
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

// A selection colour that white text reads well on, whatever the ground around it.
const QColor kSelection(0x1f, 0x5f, 0xa8);

// White ground, black text, and for the roles a palette made from one colour leaves to the
// desktop, colours that read well on white: a theme's own selection colour may not.
QPalette lightPalette()
{
    QPalette light{QColor(Qt::white)};
    light.setColor(QPalette::Highlight, kSelection);
    light.setColor(QPalette::HighlightedText, Qt::white);
    light.setColor(QPalette::PlaceholderText, QColor(0x6d, 0x6d, 0x6d));
    light.setColor(QPalette::Link, kSelection);
    light.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    light.setColor(QPalette::ToolTipText, Qt::black);
    return light;
}

// The desktop's dark theme as it is, but for a selection its text may not stand out on.
QPalette darkPalette(QPalette dark)
{
    if (contrastRatio(dark.color(QPalette::HighlightedText), dark.color(QPalette::Highlight)) < 4.5) {
        dark.setColor(QPalette::Highlight, kSelection);
        dark.setColor(QPalette::HighlightedText, Qt::white);
    }
    return dark;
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

// The window is white on a light desktop, and every colour on it then comes from one light
// palette; on a dark desktop it is dark as its file dialogs and every other window are, in
// the theme's own colours: white among them dazzles, and light text meant for a dark ground
// cannot sit on white. A skin is drawn for the white window, and keeps it.
void Form1::followTheDesktopTheme()
{
    const QPalette desktop = QApplication::palette();
    const bool dark = !m_skinned && desktop.color(QPalette::Window).lightness() < 128;
    setPalette(dark ? darkPalette(desktop) : lightPalette());
}

void Form1::createControls()
{
    setFixedSize(twips(0, 0, 8040, kClientHeight).size());
    setFont(arial(9));
    followTheDesktopTheme();
    new ThemeWatch(this, [this] { followTheDesktopTheme(); });
    setAutoFillBackground(true);

    const auto list = [&](auto* view, const QRect& area, const QString& hint) {
        view->setGeometry(area);
        view->setFont(arial(9));
        view->setToolTip(hint);
        return view;
    };
    sourceList = list(new ListView(this), twips(120, 120, 7800, 1455), kHintSources);
    // A file listed twice would only be copied twice onto itself.
    sourceList->keepEntriesUnique();
    destinationList = list(new ListView(this), twips(120, 3660, 7800, 1455), kHintDestinations);
    // Below the client area: it holds the rows the copy run reads and is never seen.
    previewRows = list(new PlanView(this), twips(120, 11730, 7800, 1455), kHintPreview);
    previewRows->setFocusPolicy(Qt::NoFocus);

    // Each caption marks its own Alt key; assistive technology reads it without the marker.
    const auto button = [&](const QString& caption, const QRect& area) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(area);
        b->setFont(arial(11.25));
        b->setAutoDefault(true); // Enter and Return press the focused button, as Space does
        return b;
    };
    addFolderButton = button(QStringLiteral("Add F&older"), twips(120, 2170, 3840, 405));
    addFilesButton = button(QStringLiteral("Add &Files"), twips(120, 1670, 3840, 405));
    addAllFilesInFolderButton =
        button(QStringLiteral("Add All Files &In Folder"), twips(4080, 1670, 3840, 405));
    loadSourceListButton =
        button(QStringLiteral("&Load List Of Files From Text File"), twips(120, 2670, 3840, 405));
    clearSourcesButton = button(QStringLiteral("&Clear List"), twips(4080, 2170, 3840, 405));
    removeSourcesContainingButton =
        button(QStringLiteral("&Remove Filenames Containing X"), twips(120, 3170, 3840, 405));
    removeSourcesNotContainingButton =
        button(QStringLiteral("Remove Filenames &Not Contain.X"), twips(4080, 3170, 3840, 405));
    addFoldersButton = button(QStringLiteral("Add Fol&ders"), twips(120, 5200, 3840, 405));
    addAllSubfoldersButton =
        button(QStringLiteral("Add All S&ubfolders In Folder"), twips(4080, 5200, 3840, 405));
    loadDestinationListButton =
        button(QStringLiteral("Load List Of Flders From &Text File"), twips(120, 5700, 3840, 405));
    clearDestinationsButton = button(QStringLiteral("Cl&ear List"), twips(4080, 5700, 3840, 405));
    startCopyingButton = button(QStringLiteral("&Start Copying"), twips(120, 9370, 7800, 405));

    progressBar = new LiteralProgressBar(this);
    progressBar->setGeometry(twips(120, 9890, 7800, 405));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(true);
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->showText(QString());

    removeDestinationsContainingButton =
        button(QStringLiteral("Remove Entries Containin&g X"), twips(120, 6200, 3840, 405));
    removeDestinationsNotContainingButton =
        button(QStringLiteral("Remove Entries Not Containing &X"), twips(4080, 6195, 3840, 405));
    loadSamplesButton =
        button(QStringLiteral("Load Sa&mple/Example Files"), twips(4080, 2670, 3840, 405));

    overwriteFrame = new QGroupBox(QStringLiteral("Overwrite Option"), this);
    overwriteFrame->setGeometry(twips(120, 8190, 7800, 1065));
    keepOption = new QRadioButton(
        QStringLiteral("Do not over&write file if the same file exists in destination"),
        overwriteFrame);
    keepOption->setGeometry(twips(240, 660, 6015, 255));
    overwriteOption = new QRadioButton(
        QStringLiteral("O&verwrite file if the same file exists in destination"), overwriteFrame);
    overwriteOption->setGeometry(twips(240, 300, 6015, 255));
    // The third choice came later: it takes the frame's free column beside the first two,
    // its caption on two lines.
    overwriteIfChangedOption =
        new QRadioButton(QStringLiteral("Overwrite\nif c&hanged"), overwriteFrame);
    overwriteIfChangedOption->setGeometry(twips(6360, 300, 1320, 615));

    // The choice that can lose data is told at a glance: a ring in the text's colour, and a
    // solid dot when chosen.
    auto* indicators = new OptionIndicatorStyle;
    indicators->setParent(this);
    for (QRadioButton* option : {overwriteOption, keepOption, overwriteIfChangedOption})
        option->setStyle(indicators);

    verifyBox = new QCheckBox(QStringLiteral("Verify co&pies after writing"), this);
    verifyBox->setGeometry(twips(120, kVerifyTop, 3840, kVerifyHeight));
    keepSubFoldersBox = new QCheckBox(QStringLiteral("&Keep sub-folders of added folders"), this);
    keepSubFoldersBox->setGeometry(twips(4080, kVerifyTop, 3840, kVerifyHeight));

    previewFrame = new QGroupBox(QStringLiteral("3. Summary/Preview Before Copying"), this);
    previewFrame->setGeometry(twips(120, 6660, 7800, 1440));
    previewText = new PlanView(previewFrame);
    previewText->setGeometry(twips(240, 300, 7300, 750));
    // The preview in one line, under its rows.
    previewSummary = new QLabel(previewFrame);
    previewSummary->setGeometry(twips(240, 1080, 7300, 270));
    previewSummary->setTextFormat(Qt::PlainText);
    previewSummary->setAccessibleName(QStringLiteral("Preview summary"));
}

// Tab goes through the window as it reads: top to bottom, left to right in each row.
void Form1::setTabOrder()
{
    const QList<QWidget*> order{sourceList,
                                addFilesButton,
                                addAllFilesInFolderButton,
                                addFolderButton,
                                clearSourcesButton,
                                loadSourceListButton,
                                loadSamplesButton,
                                removeSourcesContainingButton,
                                removeSourcesNotContainingButton,
                                destinationList,
                                addFoldersButton,
                                addAllSubfoldersButton,
                                loadDestinationListButton,
                                clearDestinationsButton,
                                removeDestinationsContainingButton,
                                removeDestinationsNotContainingButton,
                                previewText,
                                overwriteOption,
                                keepOption,
                                overwriteIfChangedOption,
                                startCopyingButton,
                                progressBar,
                                verifyBox,
                                keepSubFoldersBox};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
