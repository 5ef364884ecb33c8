#pragma once

#include "copy/run_progress.h"

#include <QString>

/// The terminal's progress line: the copies done of all and the bytes done of all; once the
/// run has gone on a moment, the speed and the time left too, amounts and speed alike in
/// powers of 1024. While the copies are written out to the disks it says so instead of the
/// speed. `copiesDone` counts the copies whose outcome is known.
QString progressLine(const RunProgress& progress, qint64 copiesDone);
