/*
 * Turns a failed copy into one plain sentence, chosen by what failed and at which end. The
 * constructors store the side and the kind, with an error number for system failures, and build
 * the text at once through reason(). Kinds of the program's own have fixed sentences; a system
 * failure goes to the source's or the target's table, because the same number means different
 * things at each end.
 */
#include "copy_error.h"

#include <cerrno>
#include <system_error>

namespace {

// A user's quota used up is a full disk to them; Windows has no error number of its own for
// it (its quota error arrives as ENOSPC).
bool isQuotaError(int error)
{
#ifdef EDQUOT
    return error == EDQUOT;
#else
    Q_UNUSED(error);
    return false;
#endif
}

QString systemMessage(int error)
{
    // The generic category reads the number as an errno value, the same numbering the tables below
    // use.
    return QString::fromStdString(std::generic_category().message(error));
}

QString sourceReason(int error)
{
    switch (error) {
    // ENOTDIR means that a part of the path is no folder, so nothing can exist at the path's end.
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the source file does not exist");
    case EACCES:
    case EPERM:
        return QStringLiteral("the source file cannot be read: access was denied");
    case EIO:
        return QStringLiteral("the source file could not be read: the disk reported an error");
    case ENAMETOOLONG:
        return QStringLiteral("the source path is too long");
    case ELOOP:
        return QStringLiteral("the source is a link that leads round in a circle");
    case EINVAL:
        return QStringLiteral("the source file's name cannot be used here");
    default:
        return QStringLiteral("the source file could not be read: ") + systemMessage(error);
    }
}

QString targetReason(int error)
{
    // Tested ahead of the switch, since EDQUOT is not defined on every platform and so cannot
    // simply be a case label.
    if (error == ENOSPC || isQuotaError(error))
        return QStringLiteral("the disk is full");
    switch (error) {
    case EFBIG:
        return QStringLiteral("the file is too large for the destination disk");
    case EACCES:
    case EPERM:
        return QStringLiteral("access to the destination folder was denied");
    case EROFS:
        return QStringLiteral("the destination disk is read-only");
    case ENAMETOOLONG:
        return QStringLiteral("the target's name is too long");
    case EISDIR:
        return QStringLiteral("a folder of that name is in the way in the destination");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("the target file is in use");
    case EIO:
        return QStringLiteral("the destination disk could not be written: it reported an error");
    // At this end a missing name is the folder's, not the file's: the copy itself is yet to be
    // made.
    case ENOENT:
        return QStringLiteral("the destination folder does not exist");
    case ENOTDIR:
        return QStringLiteral("the destination is a file, not a folder");
    case EINVAL:
        return QStringLiteral("the target's name cannot be used here");
    default:
        return QStringLiteral("the copy could not be written: ") + systemMessage(error);
    }
}

} // namespace

// reason() reads the other fields, so m_what must stay the last one declared: members are
// initialised in the order of their declaration. Building the text here also lets what() hand out
// a pointer without allocating.
CopyError::CopyError(CopySide side, int error)
    : m_side(side)
    , m_kind(Kind::System)
    , m_error(error)
    , m_what(reason().toStdString())
{}

// m_error keeps its default of 0, and reason() never looks at it for these kinds.
CopyError::CopyError(CopySide side, Kind kind)
    : m_side(side)
    , m_kind(kind)
    , m_what(reason().toStdString())
{}

bool CopyError::diskFull() const
{
    // The side counts too: ENOSPC reported about the source is not a full destination, and its
    // text comes from the default case of sourceReason().
    return m_side == CopySide::Target && m_kind == Kind::System && (m_error == ENOSPC || isQuotaError(m_error));
}

QString CopyError::reason() const
{
    // No default case, so that a compiler can warn when a new kind has no sentence; only System
    // leaves the switch.
    switch (m_kind) {
    case Kind::SourceChanged:
        return QStringLiteral("the source changed while it was being copied");
    case Kind::SourceEndedEarly:
        return QStringLiteral("the source file ended before its size said it would");
    case Kind::NamedPipe:
        return QStringLiteral("the source is a named pipe, not a file");
    case Kind::Device:
        return QStringLiteral("the source is a device, not a file");
    case Kind::Socket:
        return QStringLiteral("the source is a socket, not a file");
    case Kind::Folder:
        return QStringLiteral("the source is a folder, not a file");
    case Kind::TargetLocked:
        return QStringLiteral("the target file cannot be changed: it is marked immutable or append-only");
    case Kind::FolderRemoved:
        return QStringLiteral("the destination folder was removed during the run");
    case Kind::CopyDiffers:
        return QStringLiteral("the copy on the disk differs from the source");
    case Kind::System:
        break;
    }
    // ENOENT, for example, becomes "the source file does not exist" for the source and "the
    // destination folder does not exist" for the target.
    return m_side == CopySide::Source ? sourceReason(m_error) : targetReason(m_error);
}
