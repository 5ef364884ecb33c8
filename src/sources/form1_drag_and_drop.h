#pragma once

#include <QObject>
#include <QStringList>

class Form1;
class QMimeData;

/// The local files and folders a drop carries, in the drag source's order; none when the
/// data holds no file list.
QStringList droppedPaths(const QMimeData* data);

/// Hands what is dragged over and dropped onto the source list (the list and its viewport)
/// to the window's drop handlers.
class SourceDropTarget final : public QObject
{
public:
    /// Makes `window`'s source list accept drops and watches it; the window owns the target.
    explicit SourceDropTarget(Form1& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& m_window;
};
