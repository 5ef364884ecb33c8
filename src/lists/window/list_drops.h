#pragma once

#include "lists/dropped_paths.h"

#include <QStringList>

#include <functional>

class QAbstractItemView;
class QDragMoveEvent;
class QDropEvent;

/// Makes `list` (the list and its viewport) take drops: what is dragged over it goes to
/// `over`, what is dropped onto it to `drop`.
void takeDrops(QAbstractItemView* list, const std::function<void(QDragMoveEvent*)>& over,
               const std::function<void(QDropEvent*)>& drop);

/// Lets a drag carrying `paths` show that it may be dropped, or turns it away with the
/// no-drop pointer when it carries none. True when accepted.
bool answerDrag(QDropEvent* event, const QStringList& paths);

/// Turns a drag away: the no-drop pointer shows, and a drop does nothing.
void refuseDrop(QDropEvent* event);
