#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <optional>

/// The window's pointer value, which tells the user that a command is busy (hourglass) or
/// that the thing under the pointer is a button (hand). The controls show the window's
/// pointer whenever the value is not the default one.
class WindowPointer
{
public:
    enum Value { Default = 0, Arrow = 1, Busy = 11, Hand = 99 };

    explicit WindowPointer(QWidget& window) : m_window(window) {}

    int value() const { return m_value; }
    bool busy() const { return m_value == Busy; }
    void set(int value);
    /// The hover rule: takes `value` unless the busy pointer is showing.
    void hover(int value);

    /// The image the hand value shows.
    void setHandCursor(const QCursor& cursor) { m_hand = cursor; }
    /// A list's own pointer (the row drag's), shown over `area` while the window's pointer is
    /// the default one.
    void setListPointer(QWidget* area, const QCursor& pointer);

private:
    void showListPointer();

    QWidget& m_window;
    int m_value = Default;
    QCursor m_hand{Qt::PointingHandCursor};
    QPointer<QWidget> m_listArea;
    std::optional<QCursor> m_listPointer;
};
