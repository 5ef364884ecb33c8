#include "test_files.h"
#include "test_registry.h"
#include "window_fixture.h"

#include "platform/desktop_follow_up.h"
#include "widgets/list_view.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

#include <memory>
#include <utility>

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
    QStringList GetCapabilities() { return {u"body"_qs}; }
};

// A dock, listening for launcher updates.
class Dock final : public QObject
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

// A run of one small file into one folder, in a window whose clock moves `runMs` between
// the run's start and its end, shown in front or behind another window.
QStringList runInWindow(const QString& desktopBus, qint64 runMs, bool inFront)
{
    qint64 now = 0;
    WindowFixture fixture;
    fixture.clock = [&] { return std::exchange(now, now + runMs); };
    fixture.desktopBus = desktopBus;
    Form1& w = fixture.create();
    w.Form_Load();
    QTemporaryDir files;
    if (!writeFile(files.filePath(u"a.txt"_qs), "a") || !QDir().mkpath(files.filePath(u"d"_qs)))
        return {u"no test files"_qs};
    w.sourceList->append(files.filePath(u"a.txt"_qs));
    w.destinationList->append(files.filePath(u"d"_qs));
    w.CorrelateListviewsWrapper();
    QWidget other;
    w.show();
    if (!inFront) {
        other.show();
        other.activateWindow();
    }
    QWidget* front = inFront ? static_cast<QWidget*>(&w) : &other;
    if (!QTest::qWaitForWindowActive(front))
        return {u"no window in front"_qs};
    fixture.dialogs.answerMessage();
    if (!fixture.copyAndWait())
        return {u"the run did not end"_qs};
    return fixture.dialogs.messageTexts();
}

} // namespace

class DesktopFollowUpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        m_service.reset();
        QDBusConnection::disconnectFromBus(u"desktop"_qs);
        QDBusConnection::disconnectFromBus(u"program"_qs);
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished();
        }
    }

    void theDesktopHearsOfProgressAndTheEnd()
    {
        startBus();
        if (!m_service)
            return;
        NotificationService& service = *m_service;
        QDBusConnection desktop(u"desktop"_qs);
        Dock launcher;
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
    }

    // A run that ends after more than ten seconds while the window is not in front tells the
    // desktop; a shorter one, or one in front, does not.
    void aLongRunBehindOtherWindowsEndsWithANotification_data()
    {
        QTest::addColumn<qint64>("runMs");
        QTest::addColumn<bool>("inFront");
        QTest::addColumn<QStringList>("shown");
        const QStringList done{u"Copying done|1 copy was made."_qs};
        QTest::newRow("long, behind") << qint64(10'001) << false << done;
        QTest::newRow("ten seconds, behind") << qint64(10'000) << false << QStringList();
        QTest::newRow("long, in front") << qint64(60'000) << true << QStringList();
    }
    void aLongRunBehindOtherWindowsEndsWithANotification()
    {
        QFETCH(qint64, runMs);
        QFETCH(bool, inFront);
        startBus();
        if (!m_service)
            return;
        QCOMPARE(runInWindow(u"program"_qs, runMs, inFront), QStringList{u"Done."_qs});
        // The program's messages arrive in order: once a later call is answered, any
        // notification it sent has been heard.
        QDBusPendingCall later = QDBusConnection(u"program"_qs).asyncCall(QDBusMessage::createMethodCall(
            u"org.freedesktop.Notifications"_qs, u"/org/freedesktop/Notifications"_qs,
            u"org.freedesktop.Notifications"_qs, u"GetCapabilities"_qs));
        QTRY_VERIFY(later.isFinished());
        QVERIFY(!later.isError());
        QTEST(m_service->shown, "shown");
    }

    void withoutABusALongRunEndsAsAnyOther()
    {
        QCOMPARE(runInWindow(u"no such connection"_qs, 60'000, false), QStringList{u"Done."_qs});
    }

    void withoutABusNothingHappens()
    {
        DesktopFollowUp followUp(u"no such connection"_qs);
        followUp.showProgress(10);
        followUp.clearProgress();
        followUp.notify(u"Copying done"_qs, QString());
    }

private:
    // A session bus of the test's own, with a notification service on its connection
    // "desktop" and the program on its connection "program"; skips without dbus-daemon.
    void startBus()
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
        auto service = std::make_unique<NotificationService>();
        QVERIFY(desktop.registerObject(u"/org/freedesktop/Notifications"_qs, service.get(),
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(desktop.registerService(u"org.freedesktop.Notifications"_qs));
        m_service = std::move(service);
    }

    QProcess m_daemon;
    std::unique_ptr<NotificationService> m_service;
};

TRESSALINE_REGISTER_TEST(DesktopFollowUpTest)
#include "desktop_follow_up_test.moc"
