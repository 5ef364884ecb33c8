#include "../app/form1.h"

#include "name_filters.h"

#include "../app/error_report.h"
#include "../app/statement_runner.h"

namespace {

using Filter = void (*)(ListView*, const QString&, const std::function<void()>&);

// The busy pointer keeps list gestures away while events run; the command ends on the
// arrow, not the default pointer, and leaves the preview as it was.
void filterSourceList(Form1& window, Dialogs& dialogs, const QString& handler,
                      const QString& prompt, Filter filter)
{
    StatementRunner run(dialogs, errorContext(handler));
    QString answer;
    run(100, [&] { answer = dialogs.input(prompt, QString(), QString()); });
    if (answer.isEmpty())
        return;
    run(104, [&] { window.setMousePointer(Form1::BusyPointer); });
    run(106, [&] { filter(window.ListView1, answer, [&] { window.letEventsRun(); }); });
    run(108, [&] { window.setMousePointer(Form1::ArrowPointer); });
}

} // namespace

void Form1::PushButton17_Click()
{
    filterSourceList(*this, m_services.dialogs, QStringLiteral("Form1.PushButton17_Click"),
                     QStringLiteral("Remove entries containing: "), RemoveEntriesContaining);
}

void Form1::PushButton11_Click()
{
    filterSourceList(*this, m_services.dialogs, QStringLiteral("Form1.PushButton11_Click"),
                     QStringLiteral("Remove entries not containing: "), RemoveEntriesNotContaining);
}
