#include "copy_report_dialog.h"

#include "copy_report.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // By default a label guesses its format, and a path with tags in it could be shown as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true); // long paths must not push the box past the screen
    return label;
}

} // namespace

CopyReportDialog::CopyReportDialog(const QString& title, const RunReport& report,
                                   ChooseFile chooseFile, QWidget* parent)
    : QDialog(parent), m_message(report.facts.isEmpty() ? report.text : report.text + QStringLiteral("\r\n\r\n") + report.facts),
      m_failures(report.failures), m_chooseFile(std::move(chooseFile))
{
    setWindowTitle(title);
    // Wide enough for a path and its reason on a line; the labels wrap what is wider.
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
    auto* layout = new QVBoxLayout(this);
    // The message says once what many failures share, before it lists them; a message taller
    // than the screen scrolls rather than running off its bottom.
    m_messageLabel = plainLabel(QString(m_message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    auto* scrolled = new QScrollArea(this);
    scrolled->setWidget(m_messageLabel);
    scrolled->setWidgetResizable(true);
    scrolled->setFrameShape(QFrame::NoFrame);
    scrolled->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    if (const QScreen* screen = this->screen())
        scrolled->setMaximumHeight(screen->availableGeometry().height() * 2 / 3);
    layout->addWidget(scrolled);

    m_details = new QPlainTextEdit(this);
    m_details->setReadOnly(true);
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_details->setAccessibleName(QStringLiteral("Every copy not made"));
    m_details->setMinimumHeight(m_details->fontMetrics().lineSpacing() * 15);
    QStringList lines;
    lines.reserve(m_failures.size());
    for (const FailedCopy& failure : m_failures)
        lines.append(failureLine(failure));
    m_details->setPlainText(lines.join(QLatin1Char('\n')));
    m_details->hide();
    layout->addWidget(m_details, 1);

    m_status = plainLabel(QString(), this);
    m_status->hide();
    layout->addWidget(m_status);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_detailsButton =
        buttons->addButton(QStringLiteral("Show &Details"), QDialogButtonBox::ActionRole);
    m_saveButton =
        buttons->addButton(QStringLiteral("&Save Report..."), QDialogButtonBox::ActionRole);
    // A run that made every copy has nothing more to show or save.
    m_detailsButton->setVisible(!m_failures.isEmpty());
    m_saveButton->setVisible(!m_failures.isEmpty());
    connect(m_detailsButton, &QPushButton::clicked, this,
            [this] { showDetails(m_details->isHidden()); });
    connect(m_saveButton, &QPushButton::clicked, this, &CopyReportDialog::saveReport);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
}

void CopyReportDialog::showDetails(bool shown)
{
    m_details->setVisible(shown);
    m_detailsButton->setText(shown ? QStringLiteral("Hide &Details")
                                   : QStringLiteral("Show &Details"));
    adjustSize();
}

void CopyReportDialog::saveReport()
{
    // m_chooseFile must hold a function, as calling an empty one throws. After a cancel the status
    // line keeps what it said before.
    const QString path = m_chooseFile(QStringLiteral("Tressaline copy report.txt"));
    if (path.isEmpty())
        return;
    // QSaveFile writes beside the target and replaces it at commit, so a failed save leaves an
    // existing report as it was.
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(reportText(m_message, m_failures).toUtf8()) >= 0 && file.commit();
    m_status->setText(saved ? QStringLiteral("The report was saved to %1.").arg(path)
                            : QStringLiteral("The report could not be saved to %1: %2")
                                  .arg(path, file.errorString()));
    m_status->show();
}
