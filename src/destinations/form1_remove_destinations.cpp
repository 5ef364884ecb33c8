#include "app/form1.h"

#include "core/error_report.h"
#include "app/event_hook.h"
#include "app/list_view.h"
#include "core/statement_runner.h"
#include "sources/form1_name_filters.h"

#include <QKeyEvent>

void Form1::PushButton7_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton7_Click")));
    run(100, [&] { ListView2->clear(); });
    run(102, [&] { CorrelateListviewsWrapper(); });
}

// Returns whether a destination was removed.
bool Form1::removeSelectedDestination()
{
    if (m_mousePointer == BusyPointer)
        return false;
    const int selected = ListView2->selectedRow();
    if (selected < 0)
        return false;
    ListView2->removeAt(selected);
    return true;
}

void Form1::ListView2_DblClick()
{
    removeSelectedDestination();
    CorrelateListviewsWrapper();
}

// Only the Delete key removes, whatever Shift, Ctrl or Alt. The removed folder leaves the
// preview too: the copy run must not write into a folder the user took out.
bool Form1::ListView2_KeyDown(int keyCode)
{
    if (keyCode != Qt::Key_Delete)
        return false;
    if (removeSelectedDestination())
        CorrelateListviewsWrapper();
    return true;
}

void Form1::watchDestinationGestures()
{
    EventHook::install(ListView2->viewport(), QEvent::MouseButtonDblClick, [this](QEvent*) {
        ListView2_DblClick();
        return true;
    });
    EventHook::install(ListView2, QEvent::KeyPress,
                       [this](QEvent* event) { return ListView2_KeyDown(static_cast<QKeyEvent*>(event)->key()); });
}

// The destination filters rebuild the preview, also after Cancel.
void Form1::PushButton13_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton13_Click")));
    filterListEntries(run, ListView2, QStringLiteral("Remove entries containing: "), RemoveEntriesContaining);
    run(114, [&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton14_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton14_Click")));
    filterListEntries(run, ListView2, QStringLiteral("Remove entries not containing: "), RemoveEntriesNotContaining);
    run(114, [&] { CorrelateListviewsWrapper(); });
}
