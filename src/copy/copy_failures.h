#pragma once

#include <QString>
#include <QStringList>

/// The copies a run could not make, each with its reason in plain words.
class CopyFailures
{
public:
    /// How many failures the closing message names; the rest are counted.
    static constexpr int kNamed = 20;

    /// Records that `source` was not copied to `target`, and why.
    void add(const QString& source, const QString& target, const QString& reason);

    /// The number of failures recorded.
    qint64 count() const { return m_count; }

    /// "Done." when nothing failed; otherwise "Done." followed by the count and the first
    /// kNamed failures with their reasons, and how many more there were.
    QString closingMessage() const;

private:
    QStringList m_named;
    qint64 m_count = 0;
};

/// What a file-system error number means for a copy, in plain words.
QString failureReason(int error);
