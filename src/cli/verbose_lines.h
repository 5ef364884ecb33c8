#pragma once

#include "copy/run_record.h"

#include <QString>
#include <QStringList>

#include <deque>

/// The lines of -v, "SOURCE -> TARGET" for each copy made, each name as shellQuoted() writes
/// it, in plan order however the copies end: a line is due once its copy and every copy
/// before it have their outcomes, so a copy still under way holds back those after it.
class VerboseLines
{
public:
    /// Takes the outcome of copy `id` (ids rise in plan order, from 0) and returns the lines
    /// now due, in order. An outcome told again for a copy taken already is left out.
    QStringList take(qint64 id, const RunRecord::Outcome& outcome);
    /// The lines still held back, in order: once the run is over, the copies before them
    /// that have no outcome (never begun, the run being stopped) never will.
    QStringList rest();

private:
    struct Copy
    {
        bool told = false;
        QString line; // "" for an outcome that has no line
    };

    // From the first copy without an outcome on, up to the last told.
    std::deque<Copy> m_held;
    qint64 m_firstHeld = 0;
};
