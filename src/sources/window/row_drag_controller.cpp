#include "row_drag_controller.h"

#include "core/file_system.h"
#include "core/path_helpers.h"
#include "widgets/command_context.h"
#include "widgets/cursor_file.h"
#include "widgets/list_view.h"

#include <QCursor>

#include <utility>

namespace {

// Screen heights (pixels from the top of the screen) above and below which a drag shows
// the neighbouring entry.
constexpr int kScrollUpBelow = 305;
constexpr int kScrollDownAbove = 364;

} // namespace

// The list is never a platform drag source here, so a click only has to pick the entry to
// drag and show the drag pointer.
void RowDragController::itemClick()
{
    const Services& services = m_context.services;
    try {
        const QString icon = joinPath(services.programFolder, QStringLiteral("drag.ico"));
        m_context.pointer.setListPointer(m_sources.viewport(),
                                         cursorFromFile(services.fileSystem.openForReading(icon)->readAll()));
    } catch (const std::exception&) {
        // Without a readable icon the list keeps the pointer it has.
    }
    const int row = m_sources.selectedRow();
    m_dragItem = row < 0 ? QPersistentModelIndex()
                         : QPersistentModelIndex(m_sources.model()->index(row, 0));
}

void RowDragController::mouseDown()
{
    m_active = true;
}

void RowDragController::mouseUp()
{
    m_active = false;
    m_context.pointer.setListPointer(m_sources.viewport(), Qt::ArrowCursor);
    if (std::exchange(m_movedRows, false))
        m_context.rebuildPreview();
}

// Only texts move: the dragged path changes places with the entry under the pointer.
void RowDragController::mouseMove(const QPoint& position)
{
    m_context.pointer.hover(WindowPointer::Default);
    if (!m_active)
        return;
    const int hoverRow = m_sources.rowAt(position);
    if (hoverRow < 0 || !m_dragItem.isValid())
        return;
    const int dragRow = m_dragItem.row();
    const QString dragged = m_sources.text(dragRow);
    const QString hovered = m_sources.text(hoverRow);
    if (dragged == hovered)
        return;
    m_sources.setText(dragRow, hovered);
    m_sources.setText(hoverRow, dragged);
    m_movedRows = true;
    m_sources.selectRow(hoverRow);
    m_dragItem = QPersistentModelIndex(m_sources.model()->index(hoverRow, 0));
    const int screenY = QCursor::pos().y();
    if (screenY < kScrollUpBelow && hoverRow > 0)
        m_sources.scrollToRow(hoverRow - 1);
    else if (screenY > kScrollDownAbove && hoverRow + 1 < m_sources.count())
        m_sources.scrollToRow(hoverRow + 1);
}
