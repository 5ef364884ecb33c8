#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

/// A file whose name is raw bytes, valid UTF-8 or not; removed again by the same bytes,
/// since a name that does not decode cannot be removed through a QString.
class RawNamedFile
{
public:
    RawNamedFile(const QString& folder, const QByteArray& rawName)
        : m_path(QFile::encodeName(folder) + '/' + rawName)
    {
        const int fd = ::open(m_path.constData(), O_CREAT | O_WRONLY, 0644);
        m_created = fd >= 0 && ::close(fd) == 0;
    }
    ~RawNamedFile() { ::unlink(m_path.constData()); }
    RawNamedFile(const RawNamedFile&) = delete;
    RawNamedFile& operator=(const RawNamedFile&) = delete;

    bool created() const { return m_created; }

private:
    QByteArray m_path;
    bool m_created = false;
};
