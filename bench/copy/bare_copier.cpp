// The least a copy that is either complete or absent takes: its calls alone, nothing checked
// but whether each copy got its name, for run_floor_bench.sh to set the copy run beside. Two
// threads share the destinations out (every other one each); each makes its copies of one
// source after another as unnamed files that get their name only once written, and ends with
// one syncfs for its disk.
// Usage: bench_bare_copier SOURCE_LIST_FILE DESTINATION...   (one source path per line)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Source
{
    std::string path;
    std::string name;
};

// Returns how many copies were not made: their names were never given.
int copyInto(const std::vector<Source>& sources, const std::vector<int>& folders)
{
    int notMade = 0;
    for (const Source& source : sources) {
        const int from = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status{};
        ::fstat(from, &status);
        const struct timespec times[2] = {{0, UTIME_OMIT}, status.st_mtim};
        for (const int folder : folders) {
            const int to = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
            loff_t in = 0;
            while (in < status.st_size &&
                   ::copy_file_range(from, &in, to, nullptr, size_t(status.st_size - in), 0) > 0) {
            }
            ::futimens(to, times);
            notMade += ::linkat(to, "", folder, source.name.c_str(), AT_EMPTY_PATH) != 0;
            ::close(to);
        }
        ::close(from);
    }
    if (!folders.empty())
        ::syncfs(folders.front());
    return notMade;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_bare_copier SOURCE_LIST_FILE DESTINATION...\n");
        return 2;
    }
    std::vector<Source> sources;
    std::ifstream list(argv[1]);
    for (std::string path; std::getline(list, path);) {
        if (!path.empty())
            sources.push_back({path, path.substr(path.rfind('/') + 1)});
    }
    std::vector<int> folders[2];
    for (int i = 2; i < argc; ++i)
        folders[(i - 2) % 2].push_back(::open(argv[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int notMade[2] = {};
    std::thread second([&] { notMade[1] = copyInto(sources, folders[1]); });
    notMade[0] = copyInto(sources, folders[0]);
    second.join();
    if (notMade[0] + notMade[1] == 0)
        return 0;
    std::fprintf(stderr, "%d copies not made\n", notMade[0] + notMade[1]);
    return 1;
}
