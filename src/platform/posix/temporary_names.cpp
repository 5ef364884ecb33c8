#include "temporary_names.h"

#include "folder_reader.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = ".tressaline-";
constexpr char kSuffix[] = ".tmp";

// The process that wrote `name`, when the name is one of our pattern
// (".tressaline-<process>-<serial>.tmp"); 0 otherwise.
pid_t writerOf(const char* name)
{
    if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0)
        return 0;
    const char* at = name + sizeof kPrefix - 1;
    char* end = nullptr;
    const long process = std::strtol(at, &end, 10);
    if (end == at || *end != '-' || process <= 0)
        return 0;
    at = end + 1;
    std::strtoul(at, &end, 10);
    if (end == at || std::strcmp(end, kSuffix) != 0)
        return 0;
    return pid_t(process);
}

bool hasEnded(pid_t process)
{
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

} // namespace

QByteArray temporaryCopyName()
{
    static std::atomic<quint64> serial{0};
    return kPrefix + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++serial)
           + kSuffix;
}

void removeLeftoverCopies(int folderFd)
{
    FolderReader reader(".", folderFd);
    if (!reader.isOpen())
        return;
    const pid_t self = ::getpid();
    while (const dirent64* entry = reader.next()) {
        const pid_t writer = writerOf(entry->d_name);
        struct stat st{};
        if (writer != 0 && writer != self && hasEnded(writer)
            && ::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
}
