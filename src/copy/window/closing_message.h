#pragma once

#include <QString>

class RunRecord;

/// How many failures the closing message names; the rest are counted.
inline constexpr int kFailuresNamed = 20;

/// The closing message of a run, its lines ended by CR LF: "Done." when every copy was made
/// or kept, "Done, with failures." when some were not or may be damaged (for a stopped run
/// "Stopped." and the copies made), then when some were not made the count, the causes when
/// copies share one, the first kFailuresNamed failures with their reasons, how many more
/// there were, the copies not tried for a full disk; the copies that may be damaged; and the
/// files that folder rows left out.
QString closingMessage(const RunRecord& record, bool stopped);

/// What the run came to in numbers, for the closing message's end, its lines ended by CR LF:
/// the copies made, kept, not made and (if any) that may be damaged, those read back and
/// found equal to their sources when `verified`, and the time the run took.
QString runFacts(const RunRecord& record, bool verified, qint64 elapsedMs);
