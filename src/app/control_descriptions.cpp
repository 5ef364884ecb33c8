#include "form1.h"

#include "widgets/list_view.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// What assistive technology says of the controls, for someone at the keyboard: the lists are
// named by their column headers when start-up gives them one, the visible preview by its
// frame, the bar by what it shows; the descriptions say what the keys do, where the hint
// texts speak of the mouse.
void Form1::describeControls()
{
    sourceList->setAccessibleDescription(QStringLiteral(
        "The files and folders to copy. The arrow keys move through them; each row reads its "
        "whole path. The buttons below add and remove entries."));
    destinationList->setAccessibleDescription(QStringLiteral(
        "The folders to copy into. The arrow keys move through them; Delete removes the "
        "selected folder."));
    previewText->setAccessibleName(previewFrame->title());
    previewText->setAccessibleDescription(QStringLiteral(
        "Every copy that Start Copying makes, one row each. The arrow keys move through the "
        "rows; Control+C copies the selected rows."));
    // The rows the run reads are the visible preview's: kept out of the window's controls,
    // the hidden list does not show them to assistive technology a second time.
    previewRows->setWindowFlag(Qt::Window);
    clearSourcesButton->setAccessibleDescription(
        QStringLiteral("Empties the list of source files"));
    clearDestinationsButton->setAccessibleDescription(
        QStringLiteral("Empties the list of destination folders"));
    startCopyingButton->setAccessibleDescription(QStringLiteral(
        "Copies every row of the preview. While a copy is under way this button stops it, "
        "as Escape does."));
    startCopyingButton->setToolTip(QStringLiteral("During a copy, this button or Esc stops it."));
    overwriteOption->setAccessibleDescription(
        QStringLiteral("Files already in a destination folder are replaced"));
    keepOption->setAccessibleDescription(
        QStringLiteral("Files already in a destination folder are left as they are"));
    overwriteIfChangedOption->setAccessibleName(
        QString(overwriteIfChangedOption->text()).remove(u'&').replace(u'\n', u' '));
    overwriteIfChangedOption->setAccessibleDescription(
        QStringLiteral("Files already in a destination folder are replaced only when their size or "
                       "modification time differs"));
    verifyBox->setAccessibleDescription(QStringLiteral(
        "Each copy is read back from its disk and compared with its source before it takes its "
        "name; a copy that differs is not made, and the file it would have replaced stays"));
}
