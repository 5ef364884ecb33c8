#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

/// Where one copy of a run goes, held in a few bytes: its folder as indexes of the run's
/// tables, and its name as a part of a path the run keeps anyway (the source's, whose name a
/// copy nearly always has), so that a run of millions of copies keeps no text of its own for
/// them.
struct RunTarget
{
    /// The target's path up to its name, exactly as the row spells it, as an index of the
    /// run's table of such prefixes.
    qint32 prefix = -1;
    /// The first folder of the run's table of folders that is the same folder, however
    /// spelled: targets meet by it.
    qint32 sameFolder = -1;
    /// Where the name starts in `text`.
    qint32 nameStart = 0;
    /// The folder takes names that differ only in case for one name, so targets meet by
    /// their names in either case.
    bool ignoresCase = false;
    /// A path that ends in the target's name.
    QString text;

    QStringView name() const { return QStringView(text).sliced(nameStart); }

    friend bool operator==(const RunTarget& a, const RunTarget& b)
    {
        if (a.sameFolder != b.sameFolder)
            return false;
        return a.name().compare(b.name(), a.ignoresCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    }
    friend size_t qHash(const RunTarget& target, size_t seed = 0)
    {
        if (target.ignoresCase)
            return qHashMulti(seed, target.sameFolder, target.name().toString().toCaseFolded());
        return qHashMulti(seed, target.sameFolder, target.name());
    }
};
