#include "form1.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const kHoverValue = "hoverPointer";

} // namespace

// Each watched control sets the window's pointer when the mouse moves over it; controls
// without a handler keep whatever pointer the window shows.
void Form1::watchHover()
{
    setMouseTracking(true);
    const auto watch = [this](QWidget* widget, int value) {
        widget->setMouseTracking(true);
        widget->setAttribute(Qt::WA_NoMousePropagation); // the area behind has its own rule
        widget->setProperty(kHoverValue, value);
        widget->installEventFilter(this);
    };
    for (QPushButton* button :
         {addFilesButton, startCopyingButton, addFoldersButton, addAllFilesInFolderButton,
          addAllSubfoldersButton, clearSourcesButton, clearDestinationsButton, loadSourceListButton,
          loadSamplesButton, loadDestinationListButton, removeSourcesNotContainingButton,
          addFolderButton, removeDestinationsContainingButton,
          removeDestinationsNotContainingButton, removeSourcesContainingButton})
        watch(button, HandPointer);
    for (QWidget* area :
         {static_cast<QWidget*>(overwriteFrame), static_cast<QWidget*>(previewFrame),
          sourceList->viewport(), destinationList->viewport(), previewRows->viewport()})
        watch(area, DefaultPointer);
    // A move over these must not reach the frame or window behind them.
    for (QWidget* silent :
         {static_cast<QWidget*>(overwriteOption), static_cast<QWidget*>(keepOption),
          static_cast<QWidget*>(overwriteIfChangedOption), static_cast<QWidget*>(verifyBox),
          static_cast<QWidget*>(progressBar), static_cast<QWidget*>(previewText)})
        silent->setAttribute(Qt::WA_NoMousePropagation);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const QVariant value = watched->property(kHoverValue);
        if (value.isValid())
            hoverPointer(value.toInt());
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent* event)
{
    hoverPointer(DefaultPointer);
    QWidget::mouseMoveEvent(event);
}
