#include "platform/terminal.h"

#include <windows.h>

namespace {

bool errorConsole(CONSOLE_SCREEN_BUFFER_INFO& info)
{
    return ::GetConsoleScreenBufferInfo(::GetStdHandle(STD_ERROR_HANDLE), &info) != 0;
}

} // namespace

// A console's screen buffer answers; a file, a pipe or a terminal emulator's pipe does not.
bool errorIsTerminal()
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    return errorConsole(info);
}

int errorTerminalWidth()
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    return errorConsole(info) ? info.srWindow.Right - info.srWindow.Left + 1 : 0;
}
