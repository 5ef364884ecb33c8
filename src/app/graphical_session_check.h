#pragma once

#include <QStringList>
#include <QtMessageHandler>

/// The status the program ends with when it has no display to open its window on.
constexpr int kNoDisplayStatus = 2;

/// Whether the window can open; when it cannot, says so on standard error.
bool graphicalSessionAvailable(const QStringList& arguments);

/// While it lives, a display the toolkit was told of but cannot reach ends the program with
/// the same message and kNoDisplayStatus, instead of the toolkit's abort. Made just before
/// the application object, ended just after.
class UnreachableDisplayExit
{
public:
    UnreachableDisplayExit();
    ~UnreachableDisplayExit();
    UnreachableDisplayExit(const UnreachableDisplayExit&) = delete;
    UnreachableDisplayExit& operator=(const UnreachableDisplayExit&) = delete;

private:
    QtMessageHandler m_previous;
};
