#include "app/form1.h"

#include "core/error_report.h"
#include "app/list_view.h"
#include "core/statement_runner.h"

// While a long command shows the busy pointer, list gestures must not pull entries from
// under it. What is taken out leaves the preview too: the copy run copies what it shows.
void Form1::ListView1_DblClick()
{
    if (m_mousePointer == BusyPointer || ListView1->count() == 0)
        return;
    const int row = ListView1->selectedRow();
    if (row < 0)
        return;
    ListView1->removeAt(row);
    CorrelateListviewsWrapper();
}

void Form1::PushButton6_Click()
{
    StatementRunner run(m_services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton6_Click")));
    bool cleared = false;
    run(100, [&] {
        if (m_mousePointer != BusyPointer) {
            ListView1->clear();
            cleared = true;
        }
    });
    if (cleared)
        run(102, [&] { CorrelateListviewsWrapper(); });
}
