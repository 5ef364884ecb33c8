#include "plan_view_accessible.h"

#include "plan_view.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <climits>

namespace {

// Assistive technology counts rows in int; a larger plan shows its first INT_MAX rows.
int accessibleCount(qint64 count)
{
    // Clamped before the cast, since a larger qint64 would not survive the conversion to int.
    return int(std::min<qint64>(count, INT_MAX));
}

bool outOfSight(const QWidget* widget)
{
    // A widget clipped away by its ancestors still counts as visible to Qt; its empty visible
    // region tells.
    return !widget->isVisible() || widget->visibleRegion().isEmpty();
}

/// One row of a plan view: whatever the view's plan holds at that row now, so a new plan
/// never leaves a row reading old text.
class PlanRowAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    PlanRowAccessible(PlanView* view, int row) : m_view(view), m_row(row) {}

    // The QPointer turns null when the view is destroyed, and a shorter plan can leave m_row past
    // its end. The methods that ask the view about the row check this first.
    bool isValid() const override { return m_view && m_row < m_view->rowCount(); }
    // A row is no QObject of its own; it is found through its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name && isValid() ? m_view->rowDescription(m_row) : QString();
    }

    QRect rect() const override
    {
        const QRect area = isValid() ? m_view->rowRect(m_row) : QRect();
        // rowRect answers in viewport coordinates, while this interface reports screen
        // coordinates. A row scrolled away gives an empty rectangle.
        return area.isEmpty() ? QRect()
                              : QRect(m_view->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid())
            return state;
        state.selected = m_view->isRowSelected(m_row);
        state.focused = m_view->hasFocus() && m_view->currentRow() == m_row;
        // Off screen is either the whole view being hidden or just this row being scrolled away.
        state.offscreen = outOfSight(m_view) || m_view->rowRect(m_row).isEmpty();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast has to name the interface: the class has two bases, and a plain this passed as
        // void* would point at the wrong one.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return isValid() && m_view->isRowSelected(m_row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<PlanView> m_view;
    int m_row;
};

/// The view as a one-column list. Row interfaces are made on demand and kept until the plan
/// is replaced.
class PlanViewAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit PlanViewAccessible(PlanView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // The row objects are registered with QAccessible, so they have to be deleted there.
    ~PlanViewAccessible() override { forgetRows(); }

    int childCount() const override { return rowCount(); }
    QAccessibleInterface* child(int index) const override { return cellAt(index, 0); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        // The table test keeps out cells of another view, whose row numbers would mean nothing
        // here.
        return cell && cell->table() == this ? cell->rowIndex() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates. The bounds check below is needed because rowAt
        // looks only at y and would accept a point beside the view.
        const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const qint64 row = view()->viewport()->rect().contains(point) ? view()->rowAt(point) : -1;
        return row >= 0 && row <= INT_MAX ? child(int(row)) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const qint64 row = view()->currentRow();
        // The range is checked before the cast, as a plan can have more rows than int can number.
        return view()->hasFocus() && row >= 0 && row <= INT_MAX ? child(int(row)) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiSelectable = true;
        state.offscreen = outOfSight(view());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (column != 0 || row < 0 || row >= rowCount())
            return nullptr;
        // A row asked for again gets the same object, so clients see one stable identity for it.
        if (const auto known = m_rows.constFind(row); known != m_rows.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* cell = new PlanRowAccessible(view(), row);
        // Registering hands the object over to QAccessible; only the id is kept, for looking it up
        // and for deleting it in forgetRows.
        m_rows.insert(row, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        // The column's title is the view's accessible name, which PlanView::setColumn sets.
        return column == 0 ? text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return accessibleCount(view()->plan()->rowCount()); }

    int selectedRowCount() const override
    {
        const auto [first, last] = visibleSelection();
        // No selection arrives as {0, -1} and counts as -1 - 0 + 1 = 0; rows 3 to 5 count as 3.
        return last - first + 1;
    }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        const auto [first, last] = visibleSelection();
        for (int row = first; row <= last; ++row)
            rows.append(row);
        return rows;
    }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            cells.append(child(row));
        return cells;
    }
    bool isRowSelected(int row) const override { return view()->isRowSelected(row); }

    // The selection is one run of rows: selecting a row starts a new run there.
    bool selectRow(int row) override
    {
        // Refused here because setCurrentRow would move a row out of range to the nearest valid
        // one and select that.
        if (row < 0 || row >= rowCount())
            return false;
        view()->setCurrentRow(row, false);
        return true;
    }
    // Taking one row out could split the run in two, which an anchor and a current row cannot
    // express.
    bool unselectRow(int) override { return false; }
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            forgetRows();
    }

private:
    PlanView* view() const { return static_cast<PlanView*>(widget()); }

    // The selected rows that assistive technology can count; {0, -1} when none is.
    std::pair<int, int> visibleSelection() const
    {
        const auto [first, last] = view()->selectedRows();
        // A selection that starts past the countable rows is reported as none; one that only ends
        // past them is cut at the last countable row.
        if (first < 0 || first >= rowCount())
            return {0, -1};
        return {int(first), int(std::min<qint64>(last, rowCount() - 1))};
    }

    void forgetRows()
    {
        // Deleting by id frees the row object as well, so pointers handed out earlier end here.
        // The map is cleared afterwards, so that cellAt cannot look up a dead id.
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
        m_rows.clear();
    }

    // Ids by row number, mutable because cellAt is const and fills the map as rows are asked for.
    mutable QHash<int, QAccessible::Id> m_rows;
};

} // namespace

QAccessibleInterface* planViewAccessible(const QString& className, QObject* object)
{
    auto* view = qobject_cast<PlanView*>(object);
    // Qt asks factories with the object's class name and then with those of its base classes;
    // answering only to PlanView's own name leaves the others to their usual interfaces.
    if (!view || className != QLatin1String(PlanView::staticMetaObject.className()))
        return nullptr;
    return new PlanViewAccessible(view);
}
