/*
 * Both queries look at standard error alone, so redirecting standard output changes neither
 * answer.
 */
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

bool errorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

int errorTerminalWidth()
{
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
