#pragma once

#include <QString>

/// What the desktop shows of a long command outside the window: its progress on the task
/// bar or dock, and a notification when it ends. A desktop that offers neither shows nothing,
/// silently. On Linux they go over the session bus: the launcher-entry signal and the
/// freedesktop notification service.
class DesktopFollowUp
{
public:
    /// Speaks on the session bus, or on the bus connection of that name.
    explicit DesktopFollowUp(const QString& connectionName = QString())
        : m_connectionName(connectionName)
    {
    }

    /// Shows `percent` done on the program's launcher; once per step of the bar, not once
    /// per paint.
    void showProgress(int percent)
    {
        if (percent == m_shownPercent)
            return;
        m_shownPercent = percent;
        sendProgress(percent / 100.0, true);
    }
    /// Takes the progress off the launcher.
    void clearProgress()
    {
        if (m_shownPercent < 0)
            return;
        m_shownPercent = -1;
        sendProgress(0, false);
    }
    /// Asks the notification service to show `summary` and `body`; nothing when there is none.
    void notify(const QString& summary, const QString& body);

private:
    void sendProgress(double progress, bool visible);

    QString m_connectionName;
    int m_shownPercent = -1;
};
