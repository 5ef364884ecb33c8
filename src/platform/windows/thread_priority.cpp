/*
 * Lowers only the calling thread, so each thread calls it itself.
 */
#include "core/thread_priority.h"

#include <windows.h>

void lowerThreadPriority()
{
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
