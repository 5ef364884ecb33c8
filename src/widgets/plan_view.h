#pragma once

#include "core/preview_plan.h"
#include "preview/row_marks.h"

#include <QAbstractScrollArea>

#include <memory>
#include <utility>

class QHeaderView;
class QStandardItemModel;

/// Shows the rows of a preview plan, drawing only the rows in sight, so a plan of a
/// million rows costs nothing to show. Rows can be selected and copied as text. A row too
/// long for the list loses folders from the starts of its paths; its tooltip holds the
/// whole text, and assistive technology reads the rows, whole, as a list.
class PlanView final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);

    /// Gives the view a one-column header; the column's width (pixels) bounds the rows.
    void setColumn(const QString& title, int width);

    /// Shows `plan`; what its rows will meet is marked once `marks` (of the same plan, or
    /// none) tells it.
    void setPlan(std::shared_ptr<const PreviewPlan> plan, std::shared_ptr<const RowMarks> marks = {});
    const std::shared_ptr<const PreviewPlan>& plan() const { return m_plan; }
    const std::shared_ptr<const RowMarks>& marks() const { return m_marks; }
    /// Paints the marks again, once more of them are known.
    void refreshMarks() { viewport()->update(); }
    /// Whether a file at a target is replaced, as the marks say.
    void setReplacing(bool replacing);
    /// The row's text, and what its mark says of it: what its tooltip and a screen reader give.
    QString rowDescription(qint64 row) const;
    /// The row's text as the view draws it: whole, or shortened to the view's width.
    QString shownRow(qint64 row) const;

    /// The selected rows' texts, each followed by a line break.
    QString selectedText() const;
    void selectAll();
    /// Puts the selected rows on the clipboard.
    void copy() const;

    qint64 rowCount() const;
    /// The row with the keyboard focus, or -1 before any row is chosen.
    qint64 currentRow() const { return m_current; }
    /// The first and last selected rows, or {-1, -1} when none is.
    std::pair<qint64, qint64> selectedRows() const;
    bool isRowSelected(qint64 row) const;
    /// Makes `row` current, selecting it alone or, with `extendSelection`, every row from
    /// the selection's anchor to it, and scrolls it into sight.
    void setCurrentRow(qint64 row, bool extendSelection);
    /// The row under a point of the viewport, or -1.
    qint64 rowAt(const QPoint& viewportPoint) const;
    /// Where the row is drawn in the viewport; empty when it is out of sight.
    QRect rowRect(qint64 row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int rowHeight() const;
    int rowsInSight() const;
    qint64 firstVisibleRow() const;
    void scrollToRow(qint64 row);
    void announceCurrentRow();
    void updateScrollBars();
    void placeHeader();
    int contentWidth() const;

    std::shared_ptr<const PreviewPlan> m_plan;
    std::shared_ptr<const RowMarks> m_marks;
    bool m_replacing = true;
    QHeaderView* m_header = nullptr;
    QStandardItemModel* m_headerModel = nullptr;
    qint64 m_anchor = -1;
    qint64 m_current = -1;
};
