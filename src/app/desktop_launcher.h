#pragma once

#include "core/launcher.h"

/// Hands addresses and folders to the desktop's own programs.
class DesktopLauncher final : public Launcher
{
public:
    void openAddress(const QString& address) override;
    void openFolder(const QString& path) override;
};
