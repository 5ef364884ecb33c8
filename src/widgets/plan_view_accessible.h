#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

/// The accessibility factory for PlanView: assistive technology sees the view as a list whose
/// rows each carry their whole text. A row's interface is made only when it is asked for, so
/// a plan of a million rows costs nothing until a row is read. Returns nullptr for any other
/// class.
QAccessibleInterface* planViewAccessible(const QString& className, QObject* object);
