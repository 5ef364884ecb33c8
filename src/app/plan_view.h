#pragma once

#include "preview/preview_plan.h"

#include <QAbstractScrollArea>

#include <memory>

class QHeaderView;
class QStandardItemModel;

/// Shows the rows of a preview plan, drawing only the rows in sight, so a plan of a
/// million rows costs nothing to show. Rows can be selected and copied as text.
class PlanView final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);

    /// Gives the view a one-column header; the column's width (pixels) bounds the rows.
    void setColumn(const QString& title, int width);

    void setPlan(std::shared_ptr<const PreviewPlan> plan);
    const std::shared_ptr<const PreviewPlan>& plan() const { return m_plan; }

    /// The selected rows' texts, each followed by a line break.
    QString selectedText() const;
    void selectAll();
    /// Puts the selected rows on the clipboard.
    void copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    qint64 rowCount() const;
    int rowHeight() const;
    int rowsInSight() const;
    qint64 firstVisibleRow() const;
    qint64 rowAtY(int y) const;
    void setCurrentRow(qint64 row, bool extendSelection);
    void scrollToRow(qint64 row);
    void updateScrollBars();
    void placeHeader();
    int contentWidth() const;

    std::shared_ptr<const PreviewPlan> m_plan;
    QHeaderView* m_header = nullptr;
    QStandardItemModel* m_headerModel = nullptr;
    qint64 m_anchor = -1;
    qint64 m_current = -1;
    mutable int m_widestRow = 0; // grows as wider rows come into sight
};
