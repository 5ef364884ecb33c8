#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <utility>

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
    /// Worked out once: a target is looked up in several tables for each copy.
    size_t hash = 0;

    RunTarget() = default;
    RunTarget(qint32 prefixAt, qint32 folderAt, qint32 nameAt, bool caseBlind, QString path)
        : RunTarget(prefixAt, folderAt, nameAt, caseBlind, path,
                    nameHash(QStringView(path).sliced(nameAt), caseBlind))
    {}
    /// `hashOfName`: nameHash() of the name, found once for the targets of one name.
    RunTarget(qint32 prefixAt, qint32 folderAt, qint32 nameAt, bool caseBlind, QString path,
              size_t hashOfName)
        : prefix(prefixAt)
        , sameFolder(folderAt)
        , nameStart(nameAt)
        , ignoresCase(caseBlind)
        , text(std::move(path))
        , hash(qHashMulti(hashOfName, folderAt))
    {}

    /// What a target's hash takes from its name: names that meet hash alike.
    static size_t nameHash(QStringView name, bool ignoresCase)
    {
        return ignoresCase ? qHash(name.toString().toCaseFolded()) : qHash(name);
    }

    QStringView name() const { return QStringView(text).sliced(nameStart); }

    friend bool operator==(const RunTarget& a, const RunTarget& b)
    {
        if (a.sameFolder != b.sameFolder || a.hash != b.hash)
            return false;
        return a.name().compare(b.name(), a.ignoresCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    }
    friend size_t qHash(const RunTarget& target, size_t seed = 0)
    {
        return qHashMulti(seed, target.hash);
    }
};
