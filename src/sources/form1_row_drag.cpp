#include "form1_row_drag.h"

#include "app/cursor_file.h"
#include "core/file_system.h"
#include "app/form1.h"
#include "app/list_view.h"
#include "core/path_helpers.h"

#include <QCursor>
#include <QMouseEvent>

#include <utility>

namespace {

// Screen heights (pixels from the top of the screen) above and below which a drag shows
// the neighbouring entry.
constexpr int kScrollUpBelow = 305;
constexpr int kScrollDownAbove = 364;

} // namespace

RowDrag::RowDrag(Form1& window, QWidget* viewport) : QObject(viewport), m_window(window)
{
    viewport->installEventFilter(this);
}

bool RowDrag::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_window.ListView1_MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        m_window.ListView1_MouseUp();
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        m_window.ListView1_MouseMove(move->position().toPoint());
        return move->buttons() != Qt::NoButton;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Form1::watchRowDrag()
{
    new RowDrag(*this, ListView1->viewport());
    connect(ListView1, &ListView::pressed, this, &Form1::ListView1_ItemClick);
}

// The list is never a platform drag source here, so a click only has to pick the entry to
// drag and show the drag pointer.
void Form1::ListView1_ItemClick()
{
    try {
        const QString icon = joinPath(m_services.programFolder, QStringLiteral("drag.ico"));
        setListPointer(cursorFromFile(m_services.fileSystem.openForReading(icon)->readAll()));
    } catch (const std::exception&) {
        // Without a readable icon the list keeps the pointer it has.
    }
    const int row = ListView1->selectedRow();
    DragItem = row < 0 ? QPersistentModelIndex()
                       : QPersistentModelIndex(ListView1->model()->index(row, 0));
}

void Form1::ListView1_MouseDown()
{
    DragActive = true;
}

void Form1::ListView1_MouseUp()
{
    DragActive = false;
    setListPointer(Qt::ArrowCursor);
    if (std::exchange(m_dragMovedRows, false))
        CorrelateListviewsWrapper();
}

// Only texts move: the dragged path changes places with the entry under the pointer, and the
// pointer's height on the screen decides whether a neighbour is scrolled into view.
void Form1::ListView1_MouseMove(const QPoint& position)
{
    hoverPointer(DefaultPointer);
    if (!DragActive)
        return;
    const int hoverRow = ListView1->rowAt(position);
    if (hoverRow < 0 || !DragItem.isValid())
        return;
    const int dragRow = DragItem.row();
    const QString dragged = ListView1->text(dragRow);
    const QString hovered = ListView1->text(hoverRow);
    if (dragged == hovered)
        return;
    ListView1->setText(dragRow, hovered);
    ListView1->setText(hoverRow, dragged);
    m_dragMovedRows = true;
    ListView1->selectRow(hoverRow);
    DragItem = QPersistentModelIndex(ListView1->model()->index(hoverRow, 0));
    const int screenY = QCursor::pos().y();
    if (screenY < kScrollUpBelow && hoverRow > 0)
        ListView1->scrollToRow(hoverRow - 1);
    else if (screenY > kScrollDownAbove && hoverRow + 1 < ListView1->count())
        ListView1->scrollToRow(hoverRow + 1);
}
