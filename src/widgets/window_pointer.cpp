/*
 * Turns a numeric pointer value into the window's cursor and keeps a list's own cursor in step:
 * that one shows only while the value is the default.
 */
#include "window_pointer.h"

void WindowPointer::set(int value)
{
    m_value = value;
    switch (value) {
    case Arrow: m_window.setCursor(Qt::ArrowCursor); break;
    case Busy: m_window.setCursor(Qt::WaitCursor); break;
    case Hand: m_window.setCursor(m_hand); break;
    // Default and any value without a case drop the window's own cursor.
    default: m_window.unsetCursor();
    }
    showListPointer();
}

void WindowPointer::hover(int value)
{
    if (!busy())
        set(value);
}

void WindowPointer::setListPointer(QWidget* area, const QCursor& pointer)
{
    m_listArea = area;
    m_listPointer = pointer;
    showListPointer();
}

// A control's own pointer must step aside for the hourglass of a command.
void WindowPointer::showListPointer()
{
    if (!m_listPointer || !m_listArea)
        return;
    if (m_value == Default)
        m_listArea->setCursor(*m_listPointer);
    else
        m_listArea->unsetCursor();
}
