#include "copy_failures.h"

#include <cerrno>
#include <system_error>

void CopyFailures::add(const QString& source, const QString& target, const QString& reason)
{
    ++m_count;
    if (m_named.size() < kNamed)
        m_named.append(QStringLiteral("%1 to %2: %3").arg(source, target, reason));
}

QString CopyFailures::closingMessage() const
{
    QString message = QStringLiteral("Done.");
    if (m_count == 0)
        return message;
    message += m_count == 1 ? QStringLiteral("\r\n\r\n1 copy was not made:")
                            : QStringLiteral("\r\n\r\n%1 copies were not made:").arg(m_count);
    for (const QString& line : m_named)
        message += QStringLiteral("\r\n") + line;
    if (m_count > m_named.size())
        message += QStringLiteral("\r\n... and %1 more").arg(m_count - m_named.size());
    return message;
}

QString failureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
        return QStringLiteral("access was denied");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case EISDIR:
        return QStringLiteral("a folder of that name is in the way");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("the file is in use");
    case EIO:
        return QStringLiteral("the disk could not be read or written");
    default:
        return QString::fromStdString(std::generic_category().message(error));
    }
}
