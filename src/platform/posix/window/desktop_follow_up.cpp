#include "platform/desktop_follow_up.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

namespace {

// The program's desktop entry, as the launcher knows it.
QString launcherUri()
{
    return QStringLiteral("application://%1.desktop").arg(QGuiApplication::desktopFileName());
}

QDBusConnection busNamed(const QString& connectionName)
{
    return connectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connectionName);
}

} // namespace

void DesktopFollowUp::sendProgress(double progress, bool visible)
{
    QDBusConnection bus = busNamed(m_connectionName);
    if (!bus.isConnected())
        return;
    QDBusMessage update = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/unity/launcherentry/%1").arg(qHash(launcherUri())),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    update << launcherUri()
           << QVariantMap{{QStringLiteral("progress"), progress},
                          {QStringLiteral("progress-visible"), visible}};
    bus.send(update);
}

void DesktopFollowUp::notify(const QString& summary, const QString& body)
{
    QDBusConnection bus = busNamed(m_connectionName);
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Application name, no notification to replace, the program's icon, summary, body, no
    // actions, no hints, the server's own timeout.
    call << QGuiApplication::applicationDisplayName() << quint32(0)
         << QGuiApplication::desktopFileName() << summary << body << QStringList() << QVariantMap()
         << qint32(-1);
    // Nobody waits for the answer: a missing service only means no notification.
    call.setAutoStartService(true);
    bus.send(call);
}
