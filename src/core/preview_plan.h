#pragma once

#include "core/path_style.h"
#include "core/target_path.h"

#include <QString>
#include <QStringList>

/// The copy plan: every source paired with every destination, source-major. A row is
/// computed when it is asked for, so a plan costs its two lists, not their product.
class PreviewPlan
{
public:
    struct Row
    {
        QString source;
        TargetPath target;
        /// The destination entry as listed, before joining and collapsing.
        QString destination;
    };

    /// The empty plan.
    PreviewPlan() = default;
    PreviewPlan(const QStringList& sources, QStringList destinations, PathStyle style = PathStyle::native());

    /// Sources times destinations; 0 when either list is empty.
    qint64 rowCount() const;

    /// Row `index` (0 <= index < rowCount()): the source with doubled separators collapsed,
    /// and the destination joined with the source's file name, collapsed likewise (for a tree,
    /// isTreeSource(), the destination's folder of the tree's name, ending with a separator);
    /// with the destination entry it came from.
    Row row(qint64 index) const;
    /// Row `index`, whose source is the one of `earlier`, a row of the plan: it shares that
    /// row's source and name rather than making its own.
    Row rowLike(const Row& earlier, qint64 index) const;

    /// The row as the preview shows it: source, " will be copied to ", target; a tree's as
    /// its folder, " and its sub-folders will be copied to ", target.
    QString rowText(qint64 index) const;

    /// The sources as rows have them, in order; each has destinationCount() rows in a row.
    const QStringList& sources() const { return m_sources; }
    qsizetype destinationCount() const { return m_destinations.size(); }

private:
    QStringList m_sources; // collapsed
    QStringList m_destinations;
    QStringList m_targetPrefixes; // per destination, shared by its rows' targets
    PathStyle m_style = PathStyle::native();
};

/// Pairs every entry of `first` with every entry of `second`, in that order.
PreviewPlan CorrelateListviews(const QStringList& first, const QStringList& second);
