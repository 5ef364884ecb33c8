#include "form1.h"

#include "widgets/list_view.h"
#include "widgets/plan_view.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>

// What assistive technology says of the controls whose captions do not tell it: the lists are
// named by their column headers when start-up gives them one, the visible preview by its
// frame, and the two "Clear List" buttons say which list they empty.
void Form1::describeControls()
{
    for (QWidget* list : {static_cast<QWidget*>(ListView1), static_cast<QWidget*>(ListView2),
                          static_cast<QWidget*>(ListView3)})
        list->setAccessibleDescription(list->toolTip());
    Text4->setAccessibleName(Frame4->title());
    ProgressBar1->setAccessibleName(ProgressBar1->format());
    PushButton6->setAccessibleDescription(QStringLiteral("Empties the list of source files"));
    PushButton7->setAccessibleDescription(
        QStringLiteral("Empties the list of destination folders"));
}
