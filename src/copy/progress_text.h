#pragma once

#include "run_progress.h"

#include <QString>

/// The bar's value: the share of the run's work done, up to 99 while any of it is still to
/// be written out; 100 is for a run that is over.
int progressValue(const RunProgress& progress);

/// The bar's text: "Processing: " and the name of the file being copied (`rowName` when
/// none is yet); once the run has lasted two seconds, also the amount done of the whole
/// (written and read back, for a run that reads its copies back), the speed and the time
/// left. While the copies are written out to the disks, "Writing to
/// disk...".
QString progressText(const RunProgress& progress, const QString& rowName);

/// " written and read back" for a run whose copies are read back, whose amounts count both;
/// "" for any other.
QString verifiedPart(const RunProgress& progress);
/// "1.2 of 6.0 GiB": both amounts in the unit of the whole.
QString amountOfTotal(qint64 done, qint64 total);
/// "43 MiB/s": in the powers of 1024 the amounts are given in, so the two can be compared.
QString transferSpeed(double bytesPerSecond);
/// "40 s left", "2 min left", "1 h 5 min left".
QString timeLeft(double seconds);
