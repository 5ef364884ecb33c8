/*
 * Handles test files on POSIX systems, with raw calls where a name's bytes may not survive a
 * QString, and tells a rewritten file by its inode and change time.
 */
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

QString writtenState(const QString& path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1:%2 %3.%4").arg(st.st_dev).arg(st.st_ino).arg(st.st_ctim.tv_sec).arg(st.st_ctim.tv_nsec);
}

bool hideFile(const QString& path)
{
    // Changes nothing: the leading dot is what hides a file here.
    return QFileInfo(path).isHidden();
}

bool writeRawFile(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as failure; close() is called first in the return, so the descriptor
    // goes back even then.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

QByteArray readRawFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    QByteArray content;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, got);
    ::close(fd);
    return content;
}

namespace {

int removeEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    // FTW_DEPTH gives a folder as FTW_DP after its contents; links, not followed under FTW_PHYS,
    // are unlinked themselves.
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

} // namespace

// Removal goes by the names' bytes, so names that are not UTF-8 go too.
bool clearFolder(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return false;
    ::nftw(QFile::encodeName(dir.path()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    // The walk removes the folder itself as well, so it is made again.
    return QDir().mkpath(dir.path());
}
