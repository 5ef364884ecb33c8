#include "progress_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kDetailsAfterMs = 2000;

} // namespace

int progressValue(const RunProgress& progress)
{
    if (progress.workTotal <= 0)
        return 0;
    // The cast cuts the fraction off: 2 of 3 gives 66. A finished 3 of 3 gives 100, which the
    // clamp holds at 99.
    const double share = double(progress.workDone) / double(progress.workTotal);
    return std::clamp(int(share * 100), 0, 99);
}

QString progressText(const RunProgress& progress, const QString& rowName)
{
    if (progress.flushing)
        return QStringLiteral("Writing to disk...");
    QString text = QStringLiteral("Processing: ")
                   + (progress.currentName.isEmpty() ? rowName : progress.currentName);
    if (progress.elapsedMs < kDetailsAfterMs || progress.bytesTotal <= 0)
        return text;
    const qint64 done = std::min(progress.bytesDone, progress.bytesTotal);
    const double perSecond = double(done) * 1000 / double(progress.elapsedMs);
    text += QStringLiteral(" - ") + amountOfTotal(done, progress.bytesTotal) + verifiedPart(progress)
            + QStringLiteral(", ") + transferSpeed(perSecond);
    if (perSecond > 0)
        text +=
            QStringLiteral(", about ") + timeLeft(double(progress.bytesTotal - done) / perSecond);
    return text;
}

QString verifiedPart(const RunProgress& progress)
{
    return progress.verifying ? QStringLiteral(" written and read back") : QString();
}

QString amountOfTotal(qint64 done, qint64 total)
{
    static const char* const units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    double scale = 1;
    // The total alone picks the unit: 512 of 1536 bytes becomes "0.5 of 1.5 KiB". The bound of 4
    // keeps `unit` inside the table, so larger totals stay in TiB.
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

QString transferSpeed(double bytesPerSecond)
{
    static const char* const units[] = {"bytes/s", "KiB/s", "MiB/s", "GiB/s", "TiB/s"};
    int unit = 0;
    while (unit < 4 && bytesPerSecond >= 1024) {
        bytesPerSecond /= 1024;
        ++unit;
    }
    // A decimal is kept only where it tells something: "9.5 MiB/s", but "43 MiB/s" and whole
    // bytes.
    const int decimals = unit > 0 && bytesPerSecond < 10 ? 1 : 0;
    return QLocale(QLocale::English).toString(bytesPerSecond, 'f', decimals) + u' '
           + QLatin1String(units[unit]);
}

QString timeLeft(double seconds)
{
    // Never shows 0 s. From 90 seconds on minutes take over, and 90 rounds to "2 min left".
    if (seconds < 90)
        return QStringLiteral("%1 s left").arg(std::max(1, int(std::lround(seconds))));
    const auto minutes = qint64(std::lround(seconds / 60));
    if (minutes < 90)
        return QStringLiteral("%1 min left").arg(minutes);
    // 5400 seconds are 90 minutes and give "1 h 30 min left".
    return QStringLiteral("%1 h %2 min left").arg(minutes / 60).arg(minutes % 60);
}
