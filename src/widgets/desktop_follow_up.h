#pragma once

#include <QString>

class QDBusConnection;

/// What the desktop shows of a long command outside the window: its progress on the task
/// bar or dock (the launcher-entry signal) and a notification when it ends (the
/// freedesktop notification service). Without a session bus both are skipped silently.
class DesktopFollowUp
{
public:
    /// Speaks on the session bus, or on the bus connection of that name.
    explicit DesktopFollowUp(const QString& connectionName = QString())
        : m_connectionName(connectionName)
    {
    }

    /// Shows `percent` done on the program's launcher.
    void showProgress(int percent);
    /// Takes the progress off the launcher.
    void clearProgress();
    /// Asks the notification service to show `summary` and `body`; nothing when there is none.
    void notify(const QString& summary, const QString& body);

private:
    QDBusConnection bus() const;
    void sendLauncherUpdate(double progress, bool visible);

    QString m_connectionName;
    int m_shownPercent = -1;
};
