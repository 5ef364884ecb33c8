#include "progress_line.h"

#include "copy/progress_text.h"
#include "copy/run_sizes.h"

#include <QLocale>

#include <algorithm>

namespace {

// Speeds measured over less than this are too unsteady to show.
constexpr qint64 kSpeedAfterMs = 2000;

QString counted(qint64 count)
{
    return QLocale(QLocale::English).toString(count);
}

} // namespace

QString progressLine(const RunProgress& progress, qint64 copiesDone)
{
    // Every copy weighs its bytes and kCopyWeight, so the weights tell how many there are.
    const qint64 copies = (progress.workTotal - progress.bytesTotal) / RunSizes::kCopyWeight;
    const qint64 bytesDone = std::min(progress.bytesDone, progress.bytesTotal);
    QString line = QStringLiteral("%1 of %2 %3, ")
                       .arg(counted(std::min(copiesDone, copies)), counted(copies),
                            copies == 1 ? QStringLiteral("file") : QStringLiteral("files")) +
                   amountOfTotal(bytesDone, progress.bytesTotal) + verifiedPart(progress);
    if (progress.flushing)
        return line + QStringLiteral(", writing to disk");
    if (progress.elapsedMs < kSpeedAfterMs)
        return line;
    const double perSecond = double(bytesDone) * 1000 / double(progress.elapsedMs);
    line += QStringLiteral(", ") + transferSpeed(perSecond);
    if (perSecond > 0 && bytesDone < progress.bytesTotal)
        line +=
            QStringLiteral(", ") + timeLeft(double(progress.bytesTotal - bytesDone) / perSecond);
    return line;
}
