/*
 * Opens addresses and folders through QDesktopServices; a folder path becomes a file URL first.
 */
#include "desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopLauncher::openAddress(const QString& address)
{
    QDesktopServices::openUrl(QUrl(address));
}

void DesktopLauncher::openFolder(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
