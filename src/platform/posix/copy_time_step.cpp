#include "native_path.h"
#include "temporary_names.h"

#include "platform/native_file_system.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kSecondNs = 1'000'000'000;
// An odd second and a fraction with every digit set: each file system cuts it its own way.
constexpr struct timespec kProbe{1'600'000'001, 123'456'789};
// The steps file systems keep times in, finest first.
constexpr qint64 kSteps[] = {1, 100, 1'000, 1'000'000, 10'000'000, kSecondNs, 2 * kSecondNs};

// The step the probe was cut (or rounded up) to; -1 when what was kept is not the time given.
qint64 stepKept(const struct timespec& kept)
{
    const qint64 given = qint64(kProbe.tv_sec) * kSecondNs + kProbe.tv_nsec;
    const qint64 got = qint64(kept.tv_sec) * kSecondNs + kept.tv_nsec;
    for (const qint64 step : kSteps) {
        const qint64 cut = given - given % step;
        if (got == cut || got == cut + step)
            return step;
    }
    return -1;
}

} // namespace

// The access time is given too ("now", as a new file has it): some file systems through FUSE
// keep no modification time given alone.
qint64 NativeFileSystem::copyTimeStepNs(const QString& folder, bool unnamedOnly)
{
    const qint64 known = timeResolutionNs(folder);
    const auto native = nativePath(folder);
    const Descriptor opened(native ? ::open(native->constData(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
    if (!opened.isOpen())
        return known;
    Descriptor file(::openat(opened.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    QByteArray name;
    if (!file.isOpen() && noUnnamedFiles(errno) && !unnamedOnly)
        file = createHeldTemporary(opened.get(), 0600, name);
    if (!file.isOpen())
        return known;
    const struct timespec times[2] = {{0, UTIME_NOW}, kProbe};
    struct stat status{};
    const bool given = ::futimens(file.get(), times) == 0 && ::fstat(file.get(), &status) == 0;
    if (!name.isEmpty())
        ::unlinkat(opened.get(), name.constData(), 0);
    if (!given)
        return known;
    const qint64 step = stepKept(status.st_mtim);
    return step < 0 ? step : std::max(known, step);
}
