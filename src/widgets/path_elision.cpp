/*
 * Shortens paths for display by dropping folders one at a time until the text fits or none is left
 * to drop. A cut in the middle handles what is still too wide.
 */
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
        QStringList kept{m_parts.first(), kEllipsis};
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

QString elideRow(const QString& source, const QString& joiner, const QString& target,
                 const QFontMetrics& metrics, int width)
{
    ShortenedPath from(source);
    ShortenedPath to(target);
    QString text = source + joiner + target;
    while (metrics.horizontalAdvance(text) > width &&
           (from.droppable() > 0 || to.droppable() > 0)) {
        // A tie shortens the source. With 3 and 1 folders to drop, the source loses all three
        // before the target loses its one. The side chosen here has a folder left, since the loop
        // runs only while one of them does.
        if (from.droppable() >= to.droppable())
            from.dropOne();
        else
            to.dropOne();
        text = from.text() + joiner + to.text();
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}
