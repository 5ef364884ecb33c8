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

ReasonCode sourceCode(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ReasonCode::SourceMissing;
    case EACCES:
    case EPERM:
        return ReasonCode::SourceAccessDenied;
    case EIO:
        return ReasonCode::SourceReadError;
    case ENAMETOOLONG:
        return ReasonCode::SourcePathTooLong;
    case ELOOP:
        return ReasonCode::SourceLinkLoop;
    case EINVAL:
        return ReasonCode::SourceNameInvalid;
    default:
        return ReasonCode::SourceUnreadable;
    }
}

ReasonCode targetCode(int error)
{
    if (error == ENOSPC || isQuotaError(error))
        return ReasonCode::DiskFull;
    switch (error) {
    case EFBIG:
        return ReasonCode::FileTooLarge;
    case EACCES:
    case EPERM:
        return ReasonCode::DestinationAccessDenied;
    case EROFS:
        return ReasonCode::DestinationReadOnly;
    case ENAMETOOLONG:
        return ReasonCode::TargetNameTooLong;
    case EISDIR:
        return ReasonCode::FolderInTheWay;
    case EBUSY:
    case ETXTBSY:
        return ReasonCode::TargetInUse;
    case EIO:
        return ReasonCode::DestinationWriteError;
    case ENOENT:
        return ReasonCode::DestinationFolderMissing;
    case ENOTDIR:
        return ReasonCode::DestinationNotAFolder;
    case EINVAL:
        return ReasonCode::TargetNameInvalid;
    default:
        return ReasonCode::WriteFailed;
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

ReasonCode CopyError::code() const
{
    switch (m_kind) {
    case Kind::SourceChanged:
        return ReasonCode::SourceChanged;
    case Kind::SourceEndedEarly:
        return ReasonCode::SourceEndedEarly;
    case Kind::NamedPipe:
        return ReasonCode::SourceIsPipe;
    case Kind::Device:
        return ReasonCode::SourceIsDevice;
    case Kind::Socket:
        return ReasonCode::SourceIsSocket;
    case Kind::Folder:
        return ReasonCode::SourceIsFolder;
    case Kind::TargetLocked:
        return ReasonCode::TargetLocked;
    case Kind::FolderRemoved:
        return ReasonCode::DestinationFolderRemoved;
    case Kind::CopyDiffers:
        return ReasonCode::CopyDiffers;
    case Kind::System:
        break;
    }
    return m_side == CopySide::Source ? sourceCode(m_error) : targetCode(m_error);
}

QString CopyError::reason() const
{
    switch (code()) {
    case ReasonCode::SourceChanged:
        return QStringLiteral("the source changed while it was being copied");
    case ReasonCode::SourceEndedEarly:
        return QStringLiteral("the source file ended before its size said it would");
    case ReasonCode::SourceIsPipe:
        return QStringLiteral("the source is a named pipe, not a file");
    case ReasonCode::SourceIsDevice:
        return QStringLiteral("the source is a device, not a file");
    case ReasonCode::SourceIsSocket:
        return QStringLiteral("the source is a socket, not a file");
    case ReasonCode::SourceIsFolder:
        return QStringLiteral("the source is a folder, not a file");
    case ReasonCode::TargetLocked:
        return QStringLiteral("the target file cannot be changed: it is marked immutable or append-only");
    case ReasonCode::DestinationFolderRemoved:
        return QStringLiteral("the destination folder was removed during the run");
    case ReasonCode::CopyDiffers:
        return QStringLiteral("the copy on the disk differs from the source");
    case ReasonCode::SourceMissing:
        return QStringLiteral("the source file does not exist");
    case ReasonCode::SourceAccessDenied:
        return QStringLiteral("the source file cannot be read: access was denied");
    case ReasonCode::SourceReadError:
        return QStringLiteral("the source file could not be read: the disk reported an error");
    case ReasonCode::SourcePathTooLong:
        return QStringLiteral("the source path is too long");
    case ReasonCode::SourceLinkLoop:
        return QStringLiteral("the source is a link that leads round in a circle");
    case ReasonCode::SourceNameInvalid:
        return QStringLiteral("the source file's name cannot be used here");
    case ReasonCode::SourceUnreadable:
        return QStringLiteral("the source file could not be read: ") + systemMessage(m_error);
    case ReasonCode::DiskFull:
        return QStringLiteral("the disk is full");
    case ReasonCode::FileTooLarge:
        return QStringLiteral("the file is too large for the destination disk");
    case ReasonCode::DestinationAccessDenied:
        return QStringLiteral("access to the destination folder was denied");
    case ReasonCode::DestinationReadOnly:
        return QStringLiteral("the destination disk is read-only");
    case ReasonCode::TargetNameTooLong:
        return QStringLiteral("the target's name is too long");
    case ReasonCode::FolderInTheWay:
        return QStringLiteral("a folder of that name is in the way in the destination");
    case ReasonCode::TargetInUse:
        return QStringLiteral("the target file is in use");
    case ReasonCode::DestinationWriteError:
        return QStringLiteral("the destination disk could not be written: it reported an error");
    case ReasonCode::DestinationFolderMissing:
        return QStringLiteral("the destination folder does not exist");
    case ReasonCode::DestinationNotAFolder:
        return QStringLiteral("the destination is a file, not a folder");
    case ReasonCode::TargetNameInvalid:
        return QStringLiteral("the target's name cannot be used here");
    default:
        break;
    }
    return QStringLiteral("the copy could not be written: ") + systemMessage(m_error);
}
