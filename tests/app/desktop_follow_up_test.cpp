#include "test_registry.h"

#include "widgets/desktop_follow_up.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

namespace {

// The notification service as a desktop runs it: it records what it is asked to show.
class NotificationService final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList shown;

public Q_SLOTS:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        shown.append(summary + u'|' + body);
        return uint(shown.size());
    }
};

// A dock, listening for launcher updates.
class Launcher final : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> updates;
    QStringList uris;

public Q_SLOTS:
    void Update(const QString& uri, const QVariantMap& properties)
    {
        uris.append(uri);
        updates.append(properties);
    }
};

} // namespace

class DesktopFollowUpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }

    void theDesktopHearsOfProgressAndTheEnd()
    {
        const QString program = QStandardPaths::findExecutable(u"dbus-daemon"_qs);
        if (program.isEmpty())
            QSKIP("needs dbus-daemon to run a session bus of its own");
        m_daemon.start(program, {u"--session"_qs, u"--nofork"_qs, u"--print-address=1"_qs});
        QVERIFY(m_daemon.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QDBusConnection desktop = QDBusConnection::connectToBus(address, u"desktop"_qs);
        QDBusConnection programBus = QDBusConnection::connectToBus(address, u"program"_qs);
        QVERIFY(desktop.isConnected() && programBus.isConnected());
        NotificationService service;
        QVERIFY(desktop.registerObject(u"/org/freedesktop/Notifications"_qs, &service,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(desktop.registerService(u"org.freedesktop.Notifications"_qs));
        Launcher launcher;
        QVERIFY(desktop.connect(QString(), QString(), u"com.canonical.Unity.LauncherEntry"_qs,
                                u"Update"_qs, &launcher, SLOT(Update(QString, QVariantMap))));

        DesktopFollowUp followUp(u"program"_qs);
        followUp.showProgress(40);
        followUp.showProgress(40); // the same step again says nothing new
        followUp.showProgress(75);
        followUp.clearProgress();
        followUp.notify(u"Copying done"_qs, u"3 copies were made."_qs);
        QTRY_COMPARE(service.shown, QStringList{u"Copying done|3 copies were made."_qs});
        QTRY_COMPARE(launcher.updates.size(), 3);
        QCOMPARE(launcher.updates[0].value(u"progress"_qs).toDouble(), 0.4);
        QCOMPARE(launcher.updates[1].value(u"progress"_qs).toDouble(), 0.75);
        QVERIFY(launcher.updates[1].value(u"progress-visible"_qs).toBool());
        QVERIFY(!launcher.updates[2].value(u"progress-visible"_qs).toBool());
        QVERIFY(launcher.uris[0].startsWith(u"application://"_qs));
        QVERIFY(launcher.uris[0].endsWith(u".desktop"_qs));
        QDBusConnection::disconnectFromBus(u"desktop"_qs);
        QDBusConnection::disconnectFromBus(u"program"_qs);
    }

    void withoutABusNothingHappens()
    {
        DesktopFollowUp followUp(u"no such connection"_qs);
        followUp.showProgress(10);
        followUp.clearProgress();
        followUp.notify(u"Copying done"_qs, QString());
    }

private:
    QProcess m_daemon;
};

TRESSALINE_REGISTER_TEST(DesktopFollowUpTest)
#include "desktop_follow_up_test.moc"
