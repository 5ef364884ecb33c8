#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

/// Hands the events of one type that reach an object to a function, which returns true
/// to consume the event. The hook lives as long as the object.
class EventHook final : public QObject
{
public:
    static void install(QObject* target, QEvent::Type type, std::function<bool(QEvent*)> handler)
    {
        target->installEventFilter(new EventHook(target, type, std::move(handler)));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == m_type && m_handler(event); }

private:
    EventHook(QObject* parent, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(parent)
        , m_type(type)
        , m_handler(std::move(handler))
    {}

    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};
