#include "copy_reason.h"

// The one table of the names: a name once given stays, whatever the words become.
const char* reasonCodeName(ReasonCode code)
{
    switch (code) {
    case ReasonCode::None: return "";
    case ReasonCode::DestinationEntryEmpty: return "destination_entry_empty";
    case ReasonCode::DestinationEntryNotFullPath: return "destination_entry_not_full_path";
    case ReasonCode::SourceMissing: return "source_missing";
    case ReasonCode::SourceAccessDenied: return "source_access_denied";
    case ReasonCode::SourceReadError: return "source_read_error";
    case ReasonCode::SourcePathTooLong: return "source_path_too_long";
    case ReasonCode::SourceLinkLoop: return "source_link_loop";
    case ReasonCode::SourceNameInvalid: return "source_name_invalid";
    case ReasonCode::SourceUnreadable: return "source_unreadable";
    case ReasonCode::SourceIsPipe: return "source_is_pipe";
    case ReasonCode::SourceIsDevice: return "source_is_device";
    case ReasonCode::SourceIsSocket: return "source_is_socket";
    case ReasonCode::SourceIsFolder: return "source_is_folder";
    case ReasonCode::SourceChanged: return "source_changed";
    case ReasonCode::SourceEndedEarly: return "source_ended_early";
    case ReasonCode::SourceFolderMissing: return "source_folder_missing";
    case ReasonCode::SourceNotAFolder: return "source_not_a_folder";
    case ReasonCode::SourceFolderAccessDenied: return "source_folder_access_denied";
    case ReasonCode::DestinationPathTooLong: return "destination_path_too_long";
    case ReasonCode::DestinationFolderNotCreated: return "destination_folder_not_created";
    case ReasonCode::DestinationParentMissing: return "destination_parent_missing";
    case ReasonCode::DestinationFolderMissing: return "destination_folder_missing";
    case ReasonCode::DestinationNotAFolder: return "destination_not_a_folder";
    case ReasonCode::DestinationAccessDenied: return "destination_access_denied";
    case ReasonCode::DestinationReadOnly: return "destination_read_only";
    case ReasonCode::DestinationWriteError: return "destination_write_error";
    case ReasonCode::DestinationFolderRemoved: return "destination_folder_removed";
    case ReasonCode::DiskFull: return "disk_full";
    case ReasonCode::DiskFullNotTried: return "disk_full_not_tried";
    case ReasonCode::FileTooLarge: return "file_too_large";
    case ReasonCode::TargetNameTooLong: return "target_name_too_long";
    case ReasonCode::TargetNameInvalid: return "target_name_invalid";
    case ReasonCode::TargetInUse: return "target_in_use";
    case ReasonCode::TargetLocked: return "target_locked";
    case ReasonCode::FolderInTheWay: return "folder_in_the_way";
    case ReasonCode::WriteFailed: return "write_failed";
    case ReasonCode::OtherFileCopiedHere: return "other_file_copied_here";
    case ReasonCode::TargetIsSource: return "target_is_source";
    case ReasonCode::TargetIsRowSource: return "target_is_row_source";
    case ReasonCode::ReplacedDuringRun: return "replaced_during_run";
    case ReasonCode::FolderIntoItself: return "folder_into_itself";
    case ReasonCode::FolderSeenAbove: return "folder_seen_above";
    case ReasonCode::Stopped: return "stopped";
    case ReasonCode::CopyDiffers: return "copy_differs";
    case ReasonCode::FlushFailed: return "flush_failed";
    case ReasonCode::SameSizeAndTime: return "same_size_and_time";
    }
    return "";
}
