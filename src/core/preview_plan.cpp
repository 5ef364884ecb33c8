#include "preview_plan.h"

#include "core/path_helpers.h"

#include <utility>

PreviewPlan::PreviewPlan(const QStringList& sources, QStringList destinations, PathStyle style)
    : m_destinations(std::move(destinations))
    , m_style(style)
{
    m_sources.reserve(sources.size());
    for (const QString& source : sources)
        m_sources.append(CollapseBackslashes(source, style));
    m_targetPrefixes.reserve(m_destinations.size());
    // An empty name is passed because only the prefix is kept; row adds each source's file name
    // later.
    for (const QString& destination : std::as_const(m_destinations))
        m_targetPrefixes.append(targetIn(destination, QString(), style).prefix);
}

qint64 PreviewPlan::rowCount() const
{
    // Both sizes are widened before multiplying, so the product is computed in 64 bits even where
    // qsizetype is narrower.
    return qint64(m_sources.size()) * qint64(m_destinations.size());
}

PreviewPlan::Row PreviewPlan::row(qint64 index) const
{
    const qsizetype destinationCount = m_destinations.size();
    const qsizetype source = qsizetype(index / destinationCount);
    const qsizetype destination = qsizetype(index % destinationCount);
    // Collapsing leaves the last part of a path as it was, so the name is the source's own.
    const QString& path = m_sources[source];
    // A tree goes into a folder of its own name in each destination.
    if (isTreeSource(path, m_style))
        return {path,
                {m_targetPrefixes[destination] + FileNameFromPath(treeFolderOf(path), m_style) + m_style.separator, {}},
                m_destinations[destination]};
    return {path, {m_targetPrefixes[destination], FileNameFromPath(path, m_style)}, m_destinations[destination]};
}

PreviewPlan::Row PreviewPlan::rowLike(const Row& earlier, qint64 index) const
{
    if (isTreeSource(earlier.source, m_style))
        return row(index);
    const qsizetype destination = qsizetype(index % m_destinations.size());
    return {earlier.source, {m_targetPrefixes[destination], earlier.target.name}, m_destinations[destination]};
}

QString PreviewPlan::rowText(qint64 index) const
{
    const Row r = row(index);
    if (isTreeSource(r.source, m_style))
        return treeFolderOf(r.source) + m_style.separator + QStringLiteral(" and its sub-folders will be copied to ")
               + r.target.path();
    return r.source + QStringLiteral(" will be copied to ") + r.target.path();
}

PreviewPlan CorrelateListviews(const QStringList& first, const QStringList& second)
{
    return PreviewPlan(first, second);
}
