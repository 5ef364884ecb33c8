#include "platform/desktop_follow_up.h"

#include <QGuiApplication>
#include <QWindow>

#include <windows.h>
#include <shobjidl.h>

namespace {

// The program's main window: the task bar button that shows a run belongs to it.
HWND mainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !window->transientParent())
            return reinterpret_cast<HWND>(window->winId());
    }
    return nullptr;
}

// Qt has COM running on the window's thread; a desktop without a task bar has no such object.
ITaskbarList3* taskbar()
{
    ITaskbarList3* list = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                  reinterpret_cast<void**>(&list))))
        return nullptr;
    if (FAILED(list->HrInit())) {
        list->Release();
        return nullptr;
    }
    return list;
}

} // namespace

// The bar fills the program's task bar button.
void DesktopFollowUp::sendProgress(double progress, bool visible)
{
    const HWND window = mainWindow();
    ITaskbarList3* const list = window ? taskbar() : nullptr;
    if (!list)
        return;
    if (visible) {
        list->SetProgressState(window, TBPF_NORMAL);
        list->SetProgressValue(window, ULONGLONG(progress * 1000), 1000);
    } else {
        list->SetProgressState(window, TBPF_NOPROGRESS);
    }
    list->Release();
}

// Windows tells of a program that wants attention by flashing its task bar button until the
// user comes to it; the summary and body are in the window's own closing message.
void DesktopFollowUp::notify(const QString&, const QString&)
{
    const HWND window = mainWindow();
    if (!window || ::GetForegroundWindow() == window)
        return;
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = window;
    flash.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
    ::FlashWindowEx(&flash);
}
