#pragma once

#include <QObject>

class Form1;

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
