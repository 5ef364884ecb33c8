#pragma once

#include <QPersistentModelIndex>
#include <QPoint>

class ListView;
struct CommandContext;

/// Reordering the source list by dragging a row: while the button is held, the dragged
/// path changes places with the entry under the pointer, and the pointer's height on the
/// screen decides whether a neighbour is scrolled into view. Once the button is let go, the
/// preview follows the new order.
class RowDragController
{
public:
    RowDragController(CommandContext& context, ListView& sources)
        : m_context(context)
        , m_sources(sources)
    {}

    /// An entry was clicked: it becomes the one dragged, and the list shows the drag pointer.
    void itemClick();
    void mouseDown();
    /// `position` is in the list's viewport.
    void mouseMove(const QPoint& position);
    void mouseUp();
    /// True while a button is held over the list.
    bool active() const { return m_active; }

private:
    CommandContext& m_context;
    ListView& m_sources;
    bool m_active = false;
    // The entry holding the dragged path; none once that entry has been removed.
    QPersistentModelIndex m_dragItem;
    bool m_movedRows = false;
};
