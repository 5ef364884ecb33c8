#include "path_elision.h"

#include "core/path_style.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// A path as its root, the folders that may go, and the rest.
class ShortenedPath
{
public:
    // With "/" as separator, "/home/u/a/b.txt" splits into an empty root and four names. Root and
    // last name stay, so three folders can go; dropping one gives "/…/u/a/b.txt".
    explicit ShortenedPath(const QString& path)
        : m_separator(PathStyle::native().separator), m_parts(path.split(m_separator))
    {
    }

    /// Folders that can still go.
    qsizetype droppable() const { return std::max<qsizetype>(0, m_parts.size() - 2 - m_dropped); }
    void dropOne() { ++m_dropped; }

    QString text() const
    {
        if (m_dropped == 0)
            return m_parts.join(m_separator);
        // A path that starts with an ellipsis already says that something went.
        QStringList kept{m_parts.first()};
        if (m_parts.first() != kEllipsis)
            kept.append(kEllipsis);
        kept.append(m_parts.mid(1 + m_dropped));
        return kept.join(m_separator);
    }

private:
    QChar m_separator;
    QStringList m_parts;
    qsizetype m_dropped = 0;
};

} // namespace

QString elidePath(const QString& path, const QFontMetrics& metrics, int width)
{
    ShortenedPath shortened(path);
    QString text = path;
    while (metrics.horizontalAdvance(text) > width && shortened.droppable() > 0) {
        shortened.dropOne();
        text = shortened.text();
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

// "/common/part/rest" with its shared start "/common/" as "…/part/rest"; as it is when it
// does not start so.
QString withoutShared(const QString& path, const QString& shared)
{
    if (shared.isEmpty() || !path.startsWith(shared))
        return path;
    return kEllipsis + PathStyle::native().separator + path.mid(shared.size());
}

QString elideRow(const QString& source, const QString& joiner, const QString& target,
                 const QFontMetrics& metrics, int width, const QString& sharedSource,
                 const QString& sharedTarget)
{
    QString text = source + joiner + target;
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString shortSource = withoutShared(source, sharedSource);
    const QString shortTarget = withoutShared(target, sharedTarget);
    ShortenedPath from(shortSource);
    ShortenedPath to(shortTarget);
    // What is left of a target after its shared start is what tells the rows apart: the
    // source gives way first then.
    const bool keepTarget = shortTarget != target;
    text = shortSource + joiner + shortTarget;
    while (metrics.horizontalAdvance(text) > width &&
           (from.droppable() > 0 || (to.droppable() > 0 && !keepTarget))) {
        if (from.droppable() > 0 && (keepTarget || from.droppable() >= to.droppable()))
            from.dropOne();
        else
            to.dropOne();
        text = from.text() + joiner + to.text();
    }
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The source is cut in its middle to what the target leaves; a target wider than the
    // whole keeps its end, the folder and the name.
    const QString tail = joiner + to.text();
    const int left = width - metrics.horizontalAdvance(tail);
    if (left > metrics.horizontalAdvance(kEllipsis) * 4)
        return metrics.elidedText(from.text(), Qt::ElideMiddle, left) + tail;
    return metrics.elidedText(text, Qt::ElideLeft, width);
}
