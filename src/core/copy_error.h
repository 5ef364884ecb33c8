#pragma once

#include "copy_reason.h"

#include <QString>

#include <exception>
#include <string>

/// Which end of a copy something is about.
enum class CopySide { Source, Target };

/// Why a copy could not be made, and at which end.
class CopyError : public std::exception
{
public:
    enum class Kind {
        System,
        SourceChanged,
        SourceEndedEarly,
        NamedPipe,
        Device,
        Socket,
        Folder,
        TargetLocked,
        FolderRemoved,
        CopyDiffers
    };

    /// A failure of the system, with its error number.
    CopyError(CopySide side, int error);
    /// The source changed while it was being copied.
    static CopyError sourceChanged() { return {CopySide::Source, Kind::SourceChanged}; }
    /// Reading the source came to its end before the size the file has.
    static CopyError sourceEndedEarly() { return {CopySide::Source, Kind::SourceEndedEarly}; }
    /// The target is marked immutable or append-only, so not even a rename may replace it.
    static CopyError targetLocked() { return {CopySide::Target, Kind::TargetLocked}; }
    /// The destination folder was removed after the run opened it.
    static CopyError folderRemoved() { return {CopySide::Target, Kind::FolderRemoved}; }
    /// The copy read back from its disk is not what the source held.
    static CopyError copyDiffers() { return {CopySide::Target, Kind::CopyDiffers}; }
    /// The source is something other than a file (pipe, device, socket or folder).
    static CopyError notAFile(Kind kind) { return {CopySide::Source, kind}; }

    CopySide side() const { return m_side; }
    Kind kind() const { return m_kind; }
    /// The system's error number; 0 for the failures of our own kinds.
    int error() const { return m_error; }
    /// True when the destination's disk has no room left.
    bool diskFull() const;
    /// The kind of what went wrong, for programs.
    ReasonCode code() const;
    /// What went wrong in plain words, naming the end it is about.
    QString reason() const;
    /// Both.
    CopyReason why() const { return {code(), reason()}; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    CopyError(CopySide side, Kind kind);

    CopySide m_side;
    Kind m_kind;
    int m_error = 0;
    std::string m_what;
};
