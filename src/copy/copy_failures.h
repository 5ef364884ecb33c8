#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

/// The copies a run could not make, each with its reason in plain words, and what the
/// closing message says of them.
class CopyFailures
{
public:
    /// How many failures the closing message names; the rest are counted.
    static constexpr int kNamed = 20;

    /// Records that `source` was not copied to `target`, and why.
    void add(const QString& source, const QString& target, const QString& reason);
    /// Records that the copy of `source` to `target` was written, but the finish found it
    /// wanting, for `reason` (the flush failed on its disk, or it read back other than its
    /// source): it stands under its name and may be damaged.
    void addDamaged(const QString& source, const QString& target, const QString& reason);
    /// Records a copy not tried because its destination's disk, the one of `folder`, was
    /// found full earlier in the run.
    void addNotTried(const QString& folder, quint64 disk);
    /// Records that the folder rows of `folder` leave out `count` files below the level
    /// they copy (none is worth no line).
    void addLeftBelow(const QString& folder, qint64 count) { m_leftBelow.insert(folder, count); }
    /// True when the files left out below `folder` are counted already.
    bool knowsLeftBelow(const QString& folder) const { return m_leftBelow.contains(folder); }
    /// Per folder of a folder row, the files left out below the level it copies.
    const QMap<QString, qint64>& leftBelow() const { return m_leftBelow; }

    /// The copies not made: failures and copies not tried.
    qint64 count() const { return m_count + m_notTriedCount; }
    /// The copies written whose disk reported an error when they were flushed.
    qint64 damagedCount() const { return m_damagedCount; }

    /// "Done." when every row was carried out; otherwise "Done." followed by the count, the
    /// causes when copies share one, the first kNamed failures with their reasons, how many
    /// more there were, the copies not tried for a full disk, the copies that may be damaged,
    /// and the files that folder rows left out.
    QString closingMessage() const;
    /// The message of a run the user stopped: "Stopped.", the copies made, then the rest
    /// as closingMessage() has it.
    QString stoppedMessage(qint64 copiesMade) const;

private:
    // The copies not made for one reason, and the folders they were meant for.
    struct Cause
    {
        QString reason;
        qint64 copies = 0;
        QSet<QString> folders;
    };

    QString details() const;
    QString causeSummary() const;

    QStringList m_named;
    QList<Cause> m_causes; // in order of first appearance
    QHash<QString, qsizetype> m_causeIndex;
    QStringList m_damaged; // the first kNamed
    qint64 m_damagedCount = 0;
    qint64 m_count = 0;
    qint64 m_notTriedCount = 0;
    // Per full disk: a folder on it, and the copies not tried there.
    QMap<quint64, QPair<QString, qint64>> m_notTried;
    QMap<QString, qint64> m_leftBelow;
};
