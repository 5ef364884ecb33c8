#include "plan_view.h"

#include "path_elision.h"
#include "plan_view_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace {

const QString kJoiner = QStringLiteral(" will be copied to ");

// The start, to a separator, that `text` shares with `other`. A start that is the whole
// folder of `text` gives up that folder's own name, so that a row still shows where it goes.
qsizetype sharedStart(QStringView text, QStringView other)
{
    qsizetype same = 0;
    while (same < text.size() && same < other.size() && text[same] == other[same])
        ++same;
    const QChar separator = PathStyle::native().separator;
    qsizetype end = text.first(same).lastIndexOf(separator) + 1;
    if (end > 0 && end == text.lastIndexOf(separator) + 1)
        end = text.first(end - 1).lastIndexOf(separator) + 1;
    return std::max<qsizetype>(0, end);
}

// Where the mark is drawn, and how: a shape and a colour of its own, so that neither alone
// has to tell the marks apart.
void paintMark(QPainter& painter, RowMark mark, const QRect& box)
{
    const QRectF shape = QRectF(box).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
    case RowMark::None:
        break;
    case RowMark::TargetExists:
        painter.setBrush(QColor(0xc0, 0x60, 0x00));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(shape);
        break;
    case RowMark::FolderMissing:
        painter.setBrush(QColor(0xc0, 0x10, 0x10));
        painter.setPen(Qt::NoPen);
        painter.drawRect(shape);
        break;
    case RowMark::OntoItself: {
        painter.setBrush(QColor(0xc0, 0x10, 0x10));
        painter.setPen(Qt::NoPen);
        const QPointF corners[] = {{shape.center().x(), shape.top()}, shape.bottomRight(), shape.bottomLeft()};
        painter.drawPolygon(corners, 3);
        break;
    }
    case RowMark::Repeat:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
        painter.drawEllipse(shape);
        break;
    }
    painter.restore();
}

} // namespace

PlanView::PlanView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_plan(std::make_shared<const PreviewPlan>())
{
    // Assistive technology reads the rows through the view's own interface, installed once.
    [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(planViewAccessible), true);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
}

void PlanView::setColumn(const QString& title, int width)
{
    // The header is made on the first call only; later calls change its title and width.
    if (!m_header) {
        m_headerModel = new QStandardItemModel(0, 1, this);
        m_header = new QHeaderView(Qt::Horizontal, this);
        m_header->setModel(m_headerModel);
        m_header->setStretchLastSection(false);
        m_header->setSectionsClickable(false);
        connect(m_header, &QHeaderView::sectionResized, this, [this] {
            updateScrollBars();
            viewport()->update();
        });
    }
    m_headerModel->setHorizontalHeaderLabels({title});
    setAccessibleName(title);
    m_header->resizeSection(0, width);
    placeHeader();
    updateScrollBars();
}

void PlanView::setPlan(std::shared_ptr<const PreviewPlan> plan, std::shared_ptr<const RowMarks> marks)
{
    m_plan = plan ? std::move(plan) : std::make_shared<const PreviewPlan>();
    m_marks = std::move(marks);
    m_anchor = m_current = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

void PlanView::setReplacing(bool replacing)
{
    m_replacing = replacing;
    viewport()->update();
}

QString PlanView::rowDescription(qint64 row) const
{
    const QString mark = m_marks ? rowMarkText(m_marks->mark(row), m_replacing) : QString();
    return mark.isEmpty() ? m_plan->rowText(row) : m_plan->rowText(row) + QStringLiteral(" (") + mark + u')';
}

// What a row shares with the rows around it goes first, then folders from the paths' starts,
// so the names and the target folders stay in sight. Marked plans keep room at each row's
// start for its mark.
QString PlanView::shownRow(qint64 row) const
{
    const int width = contentWidth() - 4 - (m_marks ? rowHeight() : 0);
    const PreviewPlan::Row parts = m_plan->row(row);
    const QString target = parts.target.path();
    qsizetype source = 0;
    qsizetype into = 0;
    for (const qint64 near : {row - 1, row + 1}) {
        if (near < 0 || near >= rowCount())
            continue;
        const PreviewPlan::Row other = m_plan->row(near);
        source = std::max(source, sharedStart(parts.source, other.source));
        into = std::max(into, sharedStart(target, other.target.path()));
    }
    return elideRow(parts.source, kJoiner, target, fontMetrics(), width, parts.source.left(source),
                    target.left(into));
}

QString PlanView::selectedText() const
{
    QString text;
    // Without a selection first is -1, which stops the loop before it starts and leaves the text
    // empty.
    const auto [first, last] = selectedRows();
    for (qint64 row = first; first >= 0 && row <= last; ++row)
        text += m_plan->rowText(row) + QLatin1Char('\n');
    return text;
}

void PlanView::selectAll()
{
    if (rowCount() == 0)
        return;
    // Sets the run directly instead of calling setCurrentRow, so the view does not jump to the
    // last row.
    m_anchor = 0;
    m_current = rowCount() - 1;
    viewport()->update();
}

void PlanView::copy() const
{
    if (m_current >= 0)
        QApplication::clipboard()->setText(selectedText());
}

qint64 PlanView::rowCount() const
{
    return m_plan->rowCount();
}

int PlanView::rowHeight() const
{
    return fontMetrics().height() + 2;
}

int PlanView::rowsInSight() const
{
    // At least one, so that Page Up and Page Down still move when the viewport is lower than a
    // row.
    return std::max(1, viewport()->height() / rowHeight());
}

// The vertical scroll bar counts rows; past INT_MAX rows it stands for a proportion.
qint64 PlanView::firstVisibleRow() const
{
    const qint64 lastFirst = std::max<qint64>(0, rowCount() - rowsInSight());
    const int maximum = verticalScrollBar()->maximum();
    if (maximum <= 0)
        return 0;
    if (lastFirst <= maximum)
        return verticalScrollBar()->value();
    // Here the bar's position is scaled to the rows: at half of its maximum the first row is about
    // half of lastFirst. scrollToRow does the reverse, so the two formulas must change together.
    return qint64(double(verticalScrollBar()->value()) / maximum * double(lastFirst));
}

qint64 PlanView::rowAt(const QPoint& viewportPoint) const
{
    const int y = viewportPoint.y();
    const qint64 row = firstVisibleRow() + y / rowHeight();
    // The sign of y needs its own test: with rows 18 high, -5 / 18 is 0 and would name the first
    // visible row.
    return (y < 0 || row >= rowCount()) ? -1 : row;
}

QRect PlanView::rowRect(qint64 row) const
{
    const qint64 first = firstVisibleRow();
    // Compared as qint64 before the narrowing below, so a row far down cannot overflow int. A row
    // cut off by the lower edge still gets its full height.
    if (row < first || row >= rowCount() || (row - first) * rowHeight() >= viewport()->height())
        return {};
    return {0, int(row - first) * rowHeight(), viewport()->width(), rowHeight()};
}

std::pair<qint64, qint64> PlanView::selectedRows() const
{
    if (m_current < 0)
        return {-1, -1};
    // The anchor may lie below the current row after selecting upwards, hence the ordering.
    return {std::min(m_anchor, m_current), std::max(m_anchor, m_current)};
}

bool PlanView::isRowSelected(qint64 row) const
{
    const auto [first, last] = selectedRows();
    return first >= 0 && row >= first && row <= last;
}

void PlanView::setCurrentRow(qint64 row, bool extendSelection)
{
    if (rowCount() == 0)
        return;
    // Callers may pass a row outside the plan, as the arrow and page keys do at the ends; it
    // becomes the nearest valid row.
    m_current = std::clamp<qint64>(row, 0, rowCount() - 1);
    if (!extendSelection || m_anchor < 0)
        m_anchor = m_current;
    scrollToRow(m_current);
    viewport()->update();
    announceCurrentRow();
}

// A screen reader follows the keyboard through the rows by their focus events.
void PlanView::announceCurrentRow()
{
    // Accessible children are numbered in int, so a row past INT_MAX cannot be announced.
    if (!QAccessible::isActive() || !hasFocus() || m_current > INT_MAX)
        return;
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(this)->child(int(m_current));
    if (!row)
        return;
    QAccessibleEvent focus(row, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void PlanView::scrollToRow(qint64 row)
{
    const qint64 first = firstVisibleRow();
    qint64 newFirst = first;
    if (row < first)
        newFirst = row;
    else if (row >= first + rowsInSight())
        newFirst = row - rowsInSight() + 1;
    if (newFirst == first)
        return;
    const qint64 lastFirst = std::max<qint64>(1, rowCount() - rowsInSight());
    const int maximum = verticalScrollBar()->maximum();
    verticalScrollBar()->setValue(lastFirst <= maximum ? int(newFirst)
                                                       : int(double(newFirst) / double(lastFirst) * maximum));
}

// Without a header the rows are elided to the view's width, so there is nothing to the right.
int PlanView::contentWidth() const
{
    return m_header ? m_header->sectionSize(0) : viewport()->width();
}

void PlanView::updateScrollBars()
{
    const qint64 lastFirst = std::max<qint64>(0, rowCount() - rowsInSight());
    // With 100 rows and 10 in sight the range is 0 to 90, so the bar's end shows the last row at
    // the bottom.
    verticalScrollBar()->setRange(0, int(std::min<qint64>(lastFirst, INT_MAX)));
    verticalScrollBar()->setPageStep(rowsInSight());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PlanView::placeHeader()
{
    if (!m_header)
        return;
    const int height = m_header->sizeHint().height();
    // The margin makes room above the viewport and has to be set before the geometry is read,
    // since the header is placed by the viewport's new position.
    setViewportMargins(0, height, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - height, area.width(), height);
    m_header->setOffset(horizontalScrollBar()->value());
}

void PlanView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int height = rowHeight();
    const int offset = horizontalScrollBar()->value();
    const int markWidth = m_marks ? height : 0;
    const qint64 first = firstVisibleRow();
    const qint64 end = std::min(rowCount(), first + viewport()->height() / height + 1);
    for (qint64 row = first; row < end; ++row) {
        const QRect rect(-offset, int(row - first) * height, viewport()->width() + offset, height);
        const bool selected = isRowSelected(row);
        if (selected)
            painter.fillRect(rect, palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                                   QPalette::Highlight));
        if (m_marks)
            paintMark(painter, m_marks->mark(row), QRect(rect.left() + 1, rect.top(), height, height));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(rect.adjusted(2 + markWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shownRow(row));
    }
}

void PlanView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeHeader();
    updateScrollBars();
}

void PlanView::scrollContentsBy(int, int)
{
    if (m_header)
        m_header->setOffset(horizontalScrollBar()->value());
    // The vertical bar moves in rows, not pixels, so the viewport is painted anew instead of being
    // shifted by the given distances.
    viewport()->update();
}

void PlanView::mousePressEvent(QMouseEvent* event)
{
    const qint64 row = rowAt(event->position().toPoint());
    if (row >= 0)
        setCurrentRow(row, event->modifiers() & Qt::ShiftModifier);
}

void PlanView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_anchor < 0)
        return;
    // A drag beyond the upper or lower edge counts as one on that edge. If the bottom row is cut
    // off, reaching it scrolls it wholly into sight.
    const int y = std::clamp(event->position().toPoint().y(), 0, viewport()->height() - 1);
    const qint64 row = rowAt({0, y});
    if (row >= 0)
        setCurrentRow(row, true);
}

void PlanView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // Before a row is chosen m_current is -1. Paging then counts from row 0, while Down uses
    // m_current itself, so that its first press lands on row 0 and not on row 1.
    const qint64 current = std::max<qint64>(m_current, 0);
    switch (event->key()) {
    case Qt::Key_Up: setCurrentRow(current - 1, extend); break;
    case Qt::Key_Down: setCurrentRow(m_current + 1, extend); break;
    case Qt::Key_PageUp: setCurrentRow(current - rowsInSight(), extend); break;
    case Qt::Key_PageDown: setCurrentRow(current + rowsInSight(), extend); break;
    case Qt::Key_Home: setCurrentRow(0, extend); break;
    case Qt::Key_End: setCurrentRow(rowCount() - 1, extend); break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void PlanView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(tr("&Copy"), this, &PlanView::copy);
    copyAction->setEnabled(m_current >= 0);
    menu.addAction(tr("Select &All"), this, &PlanView::selectAll)->setEnabled(rowCount() > 0);
    menu.exec(event->globalPos());
}

// A row's tooltip is its whole text; elsewhere the view's own hint shows.
bool PlanView::viewportEvent(QEvent* event)
{
    auto* help = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event) : nullptr;
    const qint64 row = help ? rowAt(help->pos()) : -1;
    if (row < 0)
        return QAbstractScrollArea::viewportEvent(event);
    QToolTip::showText(help->globalPos(), rowDescription(row), viewport(), rowRect(row));
    return true;
}
