#pragma once

#include <QString>

/// Hands addresses and folders to the desktop, without waiting.
class Launcher
{
public:
    virtual ~Launcher() = default;
    /// Opens a web address in the user's browser.
    virtual void openAddress(const QString& address) = 0;
    /// Shows a folder in the file manager.
    virtual void openFolder(const QString& path) = 0;
};
