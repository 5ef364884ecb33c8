#include "core/background_thread.h"

#include <cerrno>
#include <pthread.h>
#include <sys/resource.h>

// On Linux each thread has a nice value of its own; process id 0 names the calling thread.
void becomeBackgroundThread(const char* name)
{
    ::pthread_setname_np(::pthread_self(), name);
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, 0, now + 5);
}
