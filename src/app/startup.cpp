#include "form1.h"

#include "widgets/cursor_file.h"
#include "core/dialogs.h"
#include "core/failure.h"
#include "core/file_system.h"
#include "core/launcher.h"
#include "widgets/list_view.h"
#include "core/path_helpers.h"
#include "core/random_source.h"
#include "core/settings.h"
#include "skin.h"
#include "core/statement_runner.h"
#include "widgets/plan_view.h"
#include "samples/sample_record.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

#include <optional>

namespace {

const QString kCaption = QStringLiteral("Tressaline Software");
// 7000 twips at 15 twips a pixel.
constexpr int kColumnWidth = 467;

// A setting read as a number: surrounding blanks are allowed; std::nullopt for anything else.
std::optional<double> settingNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A setting that must be a number: anything else fails.
double settingAsNumber(const QString& key, const QString& text)
{
    const std::optional<double> value = settingNumber(text);
    if (!value)
        throw Failure(QStringLiteral("The setting \"%1\" holds \"%2\", which is not a number.").arg(key, text));
    return *value;
}

} // namespace

void Form1::Form_Load()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.Form_Load")));
    run(100, [&] { ApplySkin(); });
    run(102, [&] {
        setWindowTitle(kCaption);
        setWindowIcon(QApplication::windowIcon());
        SetApplicationTitle();
    });
    const QString handFile = joinPath(m_services.programFolder, QStringLiteral("HAND-M.CUR"));
    bool handPresent = false;
    run(104, [&] { handPresent = PathExists(m_services.fileSystem, handFile); });
    if (handPresent)
        run(106, [&] {
            m_pointer.setHandCursor(cursorFromFile(m_services.fileSystem.openForReading(handFile)->readAll()));
        });
    // The sample files are recorded at the first start, and again while nothing was found.
    const auto recordSamplesIfNone = [&] {
        if (Settings::read(QStringLiteral("Snapshot"), QString()).isEmpty())
            RecordSampleFiles(m_services.fileSystem, m_services.programFolder, [this] { letEventsRun(); });
    };
    run(108, [&] {
        OccasionalHomePageVisit();
        recordSamplesIfNone();
    });
    run(124, recordSamplesIfNone);
    run(126, [&] { sourceList->setColumn(QStringLiteral("1. Source File(s)"), kColumnWidth); });
    run(130, [&] {
        destinationList->setColumn(QStringLiteral("2. Destination Folder(s)"), kColumnWidth);
    });
    run(134, [&] {
        previewRows->setColumn(QStringLiteral("3. Summary/Preview Before Copying"), kColumnWidth);
    });
    run(138,
        [&] { restoreOption(overwriteOption, QStringLiteral("Option1"), QStringLiteral("1")); });
    run(140, [&] { restoreOption(keepOption, QStringLiteral("Option2"), QStringLiteral("0")); });
    // The third choice has a value of its own, so that a store written before it existed
    // reads as it did.
    run(142, [&] {
        restoreOption(overwriteIfChangedOption, QStringLiteral("Option3"), QStringLiteral("0"));
    });
    run(144, [&] { restoreVerify(); });
    run(146, [&] { restoreKeepSubFolders(); });
}

void Form1::ApplySkin()
{
    const QString skinFolder = joinPath(m_services.programFolder, QStringLiteral("x"));
    if (m_services.fileSystem.listFiles(skinFolder, QStringLiteral("o.cjs")).isEmpty())
        return;
    const QString skin =
        skinStyleSheet(m_services.fileSystem.openForReading(joinPath(skinFolder, QStringLiteral("o.cjs")))->readAll());
    m_skinned = true;
    followTheDesktopTheme();
    // The button face comes with the text colour the theme draws on it.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    const auto paintButtonFace = [&](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, buttonFace);
        palette.setColor(QPalette::WindowText, buttonText);
        widget->setPalette(palette);
    };
    paintButtonFace(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child)
            || qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child))
            paintButtonFace(child);
    }
    // Under a style sheet a control no longer takes the window's colours but the desktop's,
    // which a dark theme makes dark: each keeps the colours it has now as its own.
    for (QWidget* child : findChildren<QWidget*>()) {
        QPalette own = child->palette();
        own.setResolveMask(~QPalette::ResolveMask(0));
        child->setPalette(own);
    }
    setStyleSheet(skin);
}

void Form1::SetApplicationTitle()
{
    QString title = kCaption;
    do {
        const qsizetype lastSpace = title.lastIndexOf(u' ');
        title.truncate(lastSpace < 0 ? 0 : lastSpace);
    } while (title.size() > 40);
    m_applicationTitle = title;
    m_services.dialogs.setApplicationTitle(title);
}

void Form1::OccasionalHomePageVisit()
{
    const int draw = int(m_services.random.next() * 100) + 1;
    if (draw == 7 && !m_services.homePage.isEmpty())
        m_services.launcher.openAddress(m_services.homePage);
}

// Selecting an option here saves all three, as a click does; but a failure to save belongs to
// this start-up step: one report here, not one per setting under a handler nobody used.
void Form1::restoreOption(QRadioButton* option, const QString& key, const QString& defaultValue)
{
    if (settingAsNumber(key, Settings::read(key, defaultValue)) != 1)
        return;
    option->setChecked(true);
    const auto flag = [](const QRadioButton* each) {
        return each->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    Settings::write(QStringLiteral("Option1"), flag(overwriteOption));
    Settings::write(QStringLiteral("Option2"), flag(keepOption));
    Settings::write(QStringLiteral("Option3"), flag(overwriteIfChangedOption));
}

// Verifying is on only when the store says so plainly; any other value leaves it off without
// a report, as a setting older stores never held.
void Form1::restoreVerify()
{
    const QString stored = Settings::read(QStringLiteral("Check1"), QStringLiteral("0"));
    verifyBox->setChecked(settingNumber(stored) == 1.0);
}

void Form1::restoreKeepSubFolders()
{
    const QString stored = Settings::read(QStringLiteral("Check2"), QStringLiteral("0"));
    keepSubFoldersBox->setChecked(settingNumber(stored) == 1.0);
}
