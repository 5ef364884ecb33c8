#pragma once

#include "copy/run_progress.h"

#include <QElapsedTimer>
#include <QString>

class LiteralProgressBar;

/// The bar of a run: set as often as the run's progress is read, painted at most once a
/// screen refresh (each paint goes to the display and back), its text made only when painted
/// and at most a few times a second, for a screen reader asks back at each change.
class PacedBar
{
public:
    /// `copiesInAll` is -1 when the run's folder rows leave it unknown until they are read;
    /// `firstName` is shown until the run names the file it copies.
    PacedBar(LiteralProgressBar& bar, qint64 copiesInAll, QString firstName)
        : m_bar(bar), m_name(std::move(firstName)), m_copiesInAll(copiesInAll)
    {}

    void setValue(int value) { m_value = value; }
    /// Paints what was set with `progress` and `copiesDone` in the text, when a refresh has
    /// passed since the last paint, or `now`.
    void present(const RunProgress& progress, qint64 copiesDone, bool now = false);

private:
    LiteralProgressBar& m_bar;
    int m_value = 0;
    // The name shown last: between copies the bar keeps it.
    QString m_name;
    qint64 m_copiesInAll;
    QElapsedTimer m_sincePainted;
    QElapsedTimer m_sinceTextShown;
};
