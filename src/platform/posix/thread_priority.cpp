#include "core/thread_priority.h"

#include <cerrno>
#include <sys/resource.h>

// On Linux each thread has a nice value of its own; process id 0 names the calling thread.
void lowerThreadPriority()
{
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, 0, now + 5);
}
