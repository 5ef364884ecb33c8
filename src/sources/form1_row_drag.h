#pragma once

#include <QObject>

class Form1;
class QWidget;

/// Hands the mouse events of the source list's viewport to the list's row-drag handlers.
/// While a button is held the moves belong to the row drag, not to the list's own
/// drag-selection.
class RowDrag final : public QObject
{
public:
    RowDrag(Form1& window, QWidget* viewport);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form1& m_window;
};
