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

// "683 MiB/s": the powers of 1024 the amounts are given in, so the two can be compared.
QString binarySpeed(double bytesPerSecond)
{
    static const char* const units[] = {"bytes/s", "KiB/s", "MiB/s", "GiB/s", "TiB/s"};
    int unit = 0;
    while (unit < 4 && bytesPerSecond >= 1024) {
        bytesPerSecond /= 1024;
        ++unit;
    }
    const int decimals = unit > 0 && bytesPerSecond < 10 ? 1 : 0;
    return QLocale(QLocale::English).toString(bytesPerSecond, 'f', decimals) + u' '
           + QLatin1String(units[unit]);
}

} // namespace

QString progressLine(const CopySession::Progress& progress, qint64 copiesDone)
{
    // Every copy weighs its bytes and kCopyWeight, so the weights tell how many there are.
    const qint64 copies = (progress.workTotal - progress.bytesTotal) / RunSizes::kCopyWeight;
    const qint64 bytesDone = std::min(progress.bytesDone, progress.bytesTotal);
    QString line = QStringLiteral("%1 of %2 %3, ")
                       .arg(counted(std::min(copiesDone, copies)), counted(copies),
                            copies == 1 ? QStringLiteral("file") : QStringLiteral("files")) +
                   amountOfTotal(bytesDone, progress.bytesTotal);
    if (progress.flushing)
        return line + QStringLiteral(", writing to disk");
    if (progress.elapsedMs < kSpeedAfterMs)
        return line;
    const double perSecond = double(bytesDone) * 1000 / double(progress.elapsedMs);
    line += QStringLiteral(", ") + binarySpeed(perSecond);
    if (perSecond > 0 && bytesDone < progress.bytesTotal)
        line +=
            QStringLiteral(", ") + timeLeft(double(progress.bytesTotal - bytesDone) / perSecond);
    return line;
}
