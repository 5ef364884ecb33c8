#include "platform/desktop_follow_up.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <shobjidl.h>
#include <windows.h>

namespace {

// How long a notification shows, and its icon stays in the notification area.
constexpr int kNotificationMs = 10'000;
// The task bar's progress in steps of a tenth of a percent.
constexpr ULONGLONG kProgressSteps = 1000;

// The window the task bar shows the program by: its first visible one of its own.
HWND programWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        if (window->isVisible() && !window->transientParent())
            return reinterpret_cast<HWND>(window->winId());
    }
    return nullptr;
}

// The task bar's interface, made once on the window's thread, where the toolkit has set up
// the system's component library; null when the task bar offers none.
ITaskbarList3* taskBar()
{
    static ITaskbarList3* const list = [] {
        ITaskbarList3* made = nullptr;
        if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made))))
            return static_cast<ITaskbarList3*>(nullptr);
        if (FAILED(made->HrInit())) {
            made->Release();
            return static_cast<ITaskbarList3*>(nullptr);
        }
        return made;
    }();
    return list;
}

// Notifications come from an icon in the notification area, shown while one is on screen.
QSystemTrayIcon* notificationIcon()
{
    static QSystemTrayIcon* const icon = new QSystemTrayIcon(QGuiApplication::windowIcon(), qApp);
    return icon;
}

} // namespace

// The bus connection named on other desktops has no counterpart here: the task bar is the
// one place a program's progress shows.
void DesktopFollowUp::sendProgress(double progress, bool visible)
{
    ITaskbarList3* const list = taskBar();
    const HWND window = programWindow();
    if (!list || !window)
        return;
    if (!visible) {
        list->SetProgressState(window, TBPF_NOPROGRESS);
        return;
    }
    list->SetProgressState(window, TBPF_NORMAL);
    list->SetProgressValue(window, ULONGLONG(progress * double(kProgressSteps)), kProgressSteps);
}

void DesktopFollowUp::notify(const QString& summary, const QString& body)
{
    if (!qApp || !QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return;
    QSystemTrayIcon* const icon = notificationIcon();
    icon->show();
    icon->showMessage(summary, body, QSystemTrayIcon::Information, kNotificationMs);
    QTimer::singleShot(kNotificationMs, icon, &QSystemTrayIcon::hide);
}
