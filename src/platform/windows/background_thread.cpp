#include "core/background_thread.h"

#include <windows.h>

// Threads keep the names the system gives them here: naming one needs a newer system.
void becomeBackgroundThread(const char*)
{
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
