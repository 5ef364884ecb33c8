// Loaded with LD_PRELOAD into a program, prints the processor time each of its threads took,
// by the thread's name, when the thread ends: "thread NAME user_us system_us".
// Setting: TRESSALINE_THREAD_TIMES, the file the lines are added to (standard error if unset).
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/resource.h>

namespace {

struct Start
{
    void* (*routine)(void*);
    void* argument;
};

long long microseconds(const timeval& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_usec;
}

void printTimes()
{
    rusage usage{};
    char name[32] = "?";
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return;
    pthread_getname_np(pthread_self(), name, sizeof name);
    const char* path = std::getenv("TRESSALINE_THREAD_TIMES");
    FILE* out = path ? std::fopen(path, "a") : stderr;
    if (!out)
        return;
    std::fprintf(out, "thread %s %lld %lld\n", name, microseconds(usage.ru_utime),
                 microseconds(usage.ru_stime));
    if (out != stderr)
        std::fclose(out);
}

void* run(void* given)
{
    const Start start = *static_cast<Start*>(given);
    delete static_cast<Start*>(given);
    void* result = start.routine(start.argument);
    printTimes();
    return result;
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*routine)(void*), void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, run, new Start{routine, argument});
}
