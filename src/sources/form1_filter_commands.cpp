#include "app/form1.h"

#include "form1_name_filters.h"

#include "core/error_report.h"
#include "core/statement_runner.h"

// The busy pointer keeps list gestures away while events run; the filter ends on the arrow,
// not the default pointer. Cancel or an empty answer changes nothing.
bool Form1::filterListEntries(StatementRunner& run, ListView* list, const QString& prompt, EntryFilter filter)
{
    QString answer;
    run(100, [&] { answer = m_services.dialogs.input(prompt, QString(), QString()); });
    if (answer.isEmpty())
        return false;
    run(104, [&] { setMousePointer(BusyPointer); });
    run(106, [&] { filter(list, answer, [this] { letEventsRun(); }); });
    run(108, [&] { setMousePointer(ArrowPointer); });
    return true;
}

// Entries filtered out leave the preview too: the copy run copies what it shows.
void Form1::PushButton17_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton17_Click")));
    if (filterListEntries(run, ListView1, QStringLiteral("Remove entries containing: "), RemoveEntriesContaining))
        run(110, [&] { CorrelateListviewsWrapper(); });
}

void Form1::PushButton11_Click()
{
    StatementRunner run(m_services.dialogs, errorContext(QStringLiteral("Form1.PushButton11_Click")));
    if (filterListEntries(run, ListView1, QStringLiteral("Remove entries not containing: "), RemoveEntriesNotContaining))
        run(110, [&] { CorrelateListviewsWrapper(); });
}
