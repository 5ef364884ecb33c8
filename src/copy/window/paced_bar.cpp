/*
 * Thins a run's frequent progress reports to two slower rates: the bar is painted at one interval,
 * and its text is remade at another, within those paints. Values set between paints overwrite each
 * other, so a paint shows the latest.
 */
#include "paced_bar.h"

#include "copy/progress_text.h"

#include "core/refresh_interval.h"
#include "widgets/literal_progress_bar.h"

namespace {

constexpr qint64 kTextIntervalMs = 250;

// "12 of 300 copies done", or "12 copies done" while the whole is not known.
QString copiesDoneText(qint64 done, qint64 inAll)
{
    // The noun follows the total where it is known: 1 of 300 takes "copies", 0 of 1 takes "copy".
    const QString copies =
        (inAll < 0 ? done : inAll) == 1 ? QStringLiteral("copy") : QStringLiteral("copies");
    return inAll < 0 ? QStringLiteral("%1 %2 done").arg(done).arg(copies)
                     : QStringLiteral("%1 of %2 %3 done").arg(done).arg(inAll).arg(copies);
}

} // namespace

void PacedBar::present(const RunProgress& progress, qint64 copiesDone, bool now)
{
    if (!now && m_sincePainted.isValid() && m_sincePainted.elapsed() < kEventIntervalMs)
        return;
    m_bar.setValue(m_value);
    m_sincePainted.start();
    // Kept before the text's own limit is checked, so a name that arrives between two texts is not
    // lost.
    if (!progress.currentName.isEmpty())
        m_name = progress.currentName;
    if (!now && m_sinceTextShown.isValid() && m_sinceTextShown.elapsed() < kTextIntervalMs)
        return;
    m_bar.showText(progressText(progress, m_name) + QStringLiteral(" - ") +
                   copiesDoneText(copiesDone, m_copiesInAll));
    m_sinceTextShown.start();
}
