#include "core/background_thread.h"

#include <cerrno>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

// On Linux each thread has a nice value of its own, which the threads it starts inherit: the
// step is taken from the main thread's (named by the process id), so that a background
// thread started by another stays one step behind, not two.
void becomeBackgroundThread(const char* name)
{
    ::pthread_setname_np(::pthread_self(), name);
    errno = 0;
    const int main = ::getpriority(PRIO_PROCESS, id_t(::getpid()));
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, 0, main + 5);
}
