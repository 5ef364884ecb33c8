/*
 * Gathers what went wrong in a run and composes the text of its closing message. Failures are kept
 * in two forms, as ready lines for the first few and grouped by reason for all of them, so the
 * message stays short while its counts stay exact. Copies not tried, damaged copies and files left
 * below are tallied apart. Both messages end with the same details, where each section brings its
 * own leading line breaks and an empty one adds nothing.
 */
#include "copy_failures.h"

#include "core/copy_error.h"
#include "core/path_style.h"

#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

QString counted(qint64 count)
{
    return QLocale(QLocale::English).toString(count);
}

QString counted(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(counted(count), QLatin1String(count == 1 ? one : many));
}

QString folderOf(const QString& target)
{
    // Without a separator lastIndexOf gives -1, and left(-1) would return the whole name; the
    // clamp makes it an empty folder. "/a/b.txt" gives "/a".
    return target.left(std::max<qsizetype>(0, target.lastIndexOf(PathStyle::native().separator)));
}

// "300 copies into 2 folders that do not exist": a reason that is about the folders reads
// as what the folders are; any other follows a colon.
QString causeLine(const QString& reason, qint64 copiesMeant, qint64 foldersMeant)
{
    struct FolderPhrase
    {
        QString reason;
        const char* one;
        const char* many;
    };
    // Causes are told apart by their text alone, so these reasons come from CopyError itself: a
    // reason worded differently elsewhere would fall through to the colon form.
    static const FolderPhrase phrases[] = {
        {CopyError(CopySide::Target, ENOENT).reason(), "that does not exist", "that do not exist"},
        {CopyError::folderRemoved().reason(), "that was removed during the run",
         "that were removed during the run"},
    };
    const QString copies = counted(copiesMeant, "copy", "copies");
    const QString folders = counted(foldersMeant, "folder", "folders");
    for (const FolderPhrase& phrase : phrases) {
        if (reason == phrase.reason)
            return QStringLiteral("%1 into %2 %3")
                .arg(copies, folders, QLatin1String(foldersMeant == 1 ? phrase.one : phrase.many));
    }
    return QStringLiteral("%1 into %2: %3").arg(copies, folders, reason);
}

} // namespace

void CopyFailures::add(const QString& source, const QString& target, const QString& reason)
{
    ++m_count;
    if (m_named.size() < kNamed)
        m_named.append(QStringLiteral("%1 to %2: %3").arg(source, target, reason));
    // The hash holds positions in m_causes, not pointers, since appending may move the causes in
    // memory.
    auto found = m_causeIndex.constFind(reason);
    if (found == m_causeIndex.cend()) {
        found = m_causeIndex.insert(reason, m_causes.size());
        m_causes.append({reason, 0, {}});
    }
    Cause& cause = m_causes[*found];
    ++cause.copies;
    // A set, so 300 copies into one folder count it once.
    cause.folders.insert(folderOf(target));
}

// What many failures share is said once, before they are listed, the commonest cause first;
// failures that share nothing are clear enough from their own lines.
QString CopyFailures::causeSummary() const
{
    // One shared reason is enough to list every cause, those of a single copy included.
    const bool shared = std::any_of(m_causes.cbegin(), m_causes.cend(),
                                    [](const Cause& cause) { return cause.copies > 1; });
    if (!shared)
        return QString();
    QList<const Cause*> commonestFirst;
    for (const Cause& cause : m_causes)
        commonestFirst.append(&cause);
    // Stable, so causes with equally many copies stay in the order they first appeared.
    std::stable_sort(commonestFirst.begin(), commonestFirst.end(),
                     [](const Cause* a, const Cause* b) { return a->copies > b->copies; });
    QString text;
    for (const Cause* cause : std::as_const(commonestFirst))
        text += QStringLiteral("\r\n") + causeLine(cause->reason, cause->copies, cause->folders.size());
    // Each line after this starts with its own break, so this one leaves an empty line between the
    // causes and the named failures.
    return text + QStringLiteral("\r\n");
}

void CopyFailures::addDamaged(const QString& source, const QString& target, const QString& reason)
{
    // Counts before comparing: the 20th damaged copy is still named, the 21st only counted.
    if (++m_damagedCount <= kNamed)
        m_damaged.append(QStringLiteral("%1 to %2: %3").arg(source, target, reason));
}

void CopyFailures::addNotTried(const QString& folder, quint64 disk)
{
    ++m_notTriedCount;
    auto& entry = m_notTried[disk];
    // The first folder seen on a disk names it in the message; later ones only add to its count.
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
    // Includes the copies not tried. With 25 failures and 5 not tried, the heading says 30, 20
    // lines follow, then "5 more" for the failures and "5 more" for the disk.
    const qint64 total = count();
    if (total > 0) {
        text += total == 1 ? QStringLiteral("\r\n\r\n1 copy was not made:")
                           : QStringLiteral("\r\n\r\n%1 copies were not made:").arg(counted(total));
        text += causeSummary();
        for (const QString& line : m_named)
            text += QStringLiteral("\r\n") + line;
        // Compares with m_count, not the total, because copies not tried have their own lines
        // below.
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
        // True from the first folder that has a line, so the empty line before this section is
        // added once, and not at all when every count is 0.
        if (!std::exchange(spaced, true))
            text += QStringLiteral("\r\n");
        text += QStringLiteral("\r\n%1 %2 in deeper sub-folders of %3 %4 not copied.")
                    .arg(counted(it.value()),
                         it.value() == 1 ? QStringLiteral("file") : QStringLiteral("files"),
                         it.key(), it.value() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    }
    return text;
}
