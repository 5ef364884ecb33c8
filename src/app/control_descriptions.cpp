#include "form1.h"

#include "widgets/list_view.h"
#include "widgets/literal_progress_bar.h"
#include "widgets/plan_view.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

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
    describeButtons();
}

// Each button says what it adds or takes away, for the pointer as for the keyboard: the
// captions alone leave Add Folder and Add All Files In Folder, say, to be guessed apart.
void Form1::describeButtons()
{
    const std::pair<QPushButton*, const char*> tips[] = {
        {addFilesButton, "Adds files you choose to the source list"},
        {addFolderButton, "Adds one folder to the source list: its own files, and those of the "
                          "folders directly in it, are copied into each destination"},
        {addAllFilesInFolderButton, "Adds every file of a folder and of all its sub-folders whose "
                                    "name ends as you say, one row each"},
        {loadSourceListButton, "Adds the files named in text files, one path a line"},
        {clearSourcesButton, "Empties the list of source files"},
        {loadSamplesButton, "Adds the example files shipped with the program, to copy to your Desktop"},
        {removeSourcesContainingButton, "Takes out of the source list every entry that contains a text you give"},
        {removeSourcesNotContainingButton, "Takes out of the source list every entry that does not contain a "
                                           "text you give"},
        {addFoldersButton, "Adds a folder you choose to the destination list"},
        {addAllSubfoldersButton, "Adds a folder and every folder below it to the destination list"},
        {loadDestinationListButton, "Adds the folders named in text files, one path a line"},
        {clearDestinationsButton, "Empties the list of destination folders"},
        {removeDestinationsContainingButton, "Takes out of the destination list every folder that contains a "
                                             "text you give"},
        {removeDestinationsNotContainingButton, "Takes out of the destination list every folder that does not "
                                                "contain a text you give"},
        {startCopyingButton, "Copies every row of the preview. During a copy, this button or Esc stops it."},
    };
    for (const auto& [button, tip] : tips) {
        button->setToolTip(QString::fromLatin1(tip));
        if (button->accessibleDescription().isEmpty())
            button->setAccessibleDescription(QString::fromLatin1(tip));
    }
}
