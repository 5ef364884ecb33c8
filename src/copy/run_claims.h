#pragma once

#include "run_target.h"

#include "core/file_identity.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

/// The targets a run has put a copy at (or is putting one at), each with the source it came
/// from, so that a later row meets an earlier row's copy as running the rows one after
/// another would. Keeps a few dozen bytes per copy.
class RunClaims
{
public:
    /// A copy this run made, as reported after the run.
    struct Copy
    {
        qint64 id;
        QString source;
        RunTarget target;
    };

    /// Records that the copy `id` of `source` (the file `sourceFile`) goes to `target`, which
    /// no copy of the run holds (sourceAt() is std::nullopt).
    void claim(const RunTarget& target, const FileIdentity& sourceFile, const QString& source,
               qint64 id);
    /// Makes room for `targets` claims at once.
    void reserve(qint64 targets) { m_claims.reserve(qsizetype(targets)); }
    /// Frees `target` again: its copy was not made.
    void release(const RunTarget& target);
    /// The file whose copy this run put at `target`, if it did.
    std::optional<FileIdentity> sourceAt(const RunTarget& target) const;
    /// The id of the copy this run put at `target`, if it did.
    std::optional<qint64> copyAt(const RunTarget& target) const;
    /// The claimed copies whose id is among `ids`, in the order they were claimed.
    QList<Copy> copies(const QSet<qint64>& ids) const;

private:
    struct Claim
    {
        FileIdentity sourceFile;
        qint64 id;
    };
    QHash<RunTarget, Claim> m_claims;
    // The source's path where the target's text is not the source's own path (rare).
    QHash<qint64, QString> m_otherSources;
};
