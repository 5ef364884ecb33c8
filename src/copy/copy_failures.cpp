#include "copy_failures.h"

#include <QLocale>

#include <utility>

namespace {

QString counted(qint64 count)
{
    return QLocale(QLocale::English).toString(count);
}

} // namespace

void CopyFailures::add(const QString& source, const QString& target, const QString& reason)
{
    ++m_count;
    if (m_named.size() < kNamed)
        m_named.append(QStringLiteral("%1 to %2: %3").arg(source, target, reason));
}

void CopyFailures::addDamaged(const QString& source, const QString& target)
{
    if (++m_damagedCount <= kNamed)
        m_damaged.append(QStringLiteral("%1 to %2: %3").arg(source, target, kDamagedReason));
}

void CopyFailures::addNotTried(const QString& folder, quint64 disk)
{
    ++m_notTriedCount;
    auto& entry = m_notTried[disk];
    if (entry.first.isEmpty())
        entry.first = folder;
    ++entry.second;
}

QString CopyFailures::closingMessage() const
{
    return QStringLiteral("Done.") + details();
}

QString CopyFailures::stoppedMessage(qint64 copiesMade) const
{
    return QStringLiteral("Stopped.\r\n\r\n")
           + (copiesMade == 1 ? QStringLiteral("1 copy was made.")
                              : QStringLiteral("%1 copies were made.").arg(counted(copiesMade)))
           + details();
}

QString CopyFailures::details() const
{
    QString text;
    const qint64 total = count();
    if (total > 0) {
        text += total == 1 ? QStringLiteral("\r\n\r\n1 copy was not made:")
                           : QStringLiteral("\r\n\r\n%1 copies were not made:").arg(counted(total));
        for (const QString& line : m_named)
            text += QStringLiteral("\r\n") + line;
        if (m_count > m_named.size())
            text += QStringLiteral("\r\n... and %1 more").arg(counted(m_count - m_named.size()));
        for (const auto& [folder, notTried] : m_notTried) {
            const QString disk = m_notTried.size() == 1 ? QStringLiteral("the same disk")
                                                        : QStringLiteral("the disk of %1").arg(folder);
            text += QStringLiteral("\r\n... and %1 more to %2: not tried, the disk is full")
                        .arg(counted(notTried), disk);
        }
    }
    if (m_damagedCount > 0) {
        text += m_damagedCount == 1
                    ? QStringLiteral("\r\n\r\n1 copy may be damaged:")
                    : QStringLiteral("\r\n\r\n%1 copies may be damaged:").arg(counted(m_damagedCount));
        for (const QString& line : m_damaged)
            text += QStringLiteral("\r\n") + line;
        if (m_damagedCount > m_damaged.size())
            text += QStringLiteral("\r\n... and %1 more").arg(counted(m_damagedCount - m_damaged.size()));
    }
    bool spaced = false;
    for (auto it = m_leftBelow.cbegin(); it != m_leftBelow.cend(); ++it) {
        if (it.value() == 0)
            continue;
        if (!std::exchange(spaced, true))
            text += QStringLiteral("\r\n");
        text += QStringLiteral("\r\n%1 %2 in deeper sub-folders of %3 %4 not copied.")
                    .arg(counted(it.value()),
                         it.value() == 1 ? QStringLiteral("file") : QStringLiteral("files"),
                         it.key(), it.value() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
    return text;
}
