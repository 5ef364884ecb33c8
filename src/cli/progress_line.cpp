#include "progress_line.h"

#include "copy/run_sizes.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Speeds measured over less than this are too unsteady to show.
constexpr qint64 kSpeedAfterMs = 2000;

QString counted(qint64 count)
{
    return QLocale(QLocale::English).toString(count);
}

// "1.2 of 6.0 GiB": both in the unit of the whole.
QString bytesOfTotal(qint64 done, qint64 total)
{
    static const char* const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    double scale = 1;
    while (unit < 4 && double(total) >= scale * 1024) {
        scale *= 1024;
        ++unit;
    }
    const int decimals = unit == 0 ? 0 : 1;
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 of %2 %3")
        .arg(english.toString(double(done) / scale, 'f', decimals),
             english.toString(double(total) / scale, 'f', decimals), QLatin1String(units[unit]));
}

// "45 MB/s", in the units disks are sold in.
QString speed(double bytesPerSecond)
{
    static const char* const units[] = {"B/s", "kB/s", "MB/s", "GB/s"};
    int unit = 0;
    while (unit < 3 && bytesPerSecond >= 1000) {
        bytesPerSecond /= 1000;
        ++unit;
    }
    return QLocale(QLocale::English).toString(bytesPerSecond, 'f', bytesPerSecond < 10 ? 1 : 0) +
           QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString timeLeft(double seconds)
{
    const auto whole = qint64(std::lround(seconds));
    if (whole < 90)
        return QStringLiteral("%1 s left").arg(std::max<qint64>(1, whole));
    const qint64 minutes = (whole + 30) / 60;
    if (minutes < 90)
        return QStringLiteral("%1 min left").arg(minutes);
    return QStringLiteral("%1 h %2 min left").arg(minutes / 60).arg(minutes % 60);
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
                   bytesOfTotal(bytesDone, progress.bytesTotal);
    if (progress.flushing)
        return line + QStringLiteral(", writing to disk");
    if (progress.elapsedMs < kSpeedAfterMs)
        return line;
    const double perSecond = double(bytesDone) * 1000 / double(progress.elapsedMs);
    line += QStringLiteral(", ") + speed(perSecond);
    if (perSecond > 0 && bytesDone < progress.bytesTotal)
        line +=
            QStringLiteral(", ") + timeLeft(double(progress.bytesTotal - bytesDone) / perSecond);
    return line;
}
