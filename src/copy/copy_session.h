#pragma once

#include "copy_failures.h"

#include <QString>

#include <functional>

class Dialogs;
class FileSystem;

/// What the steps of one copy run share: the file system, the boxes for error reports, the
/// way to let events run, the copies not made, and the temporary file being written.
class CopySession
{
public:
    CopySession(FileSystem& fileSystem, Dialogs& dialogs, std::function<void()> letEventsRun);

    FileSystem& fileSystem() { return m_fileSystem; }
    Dialogs& dialogs() { return m_dialogs; }
    CopyFailures& failures() { return m_failures; }
    void letEventsRun() { m_letEventsRun(); }

    /// Copies `source` to `target`. With `replace` false the copy is written straight
    /// into a new `target`, and a target that exists by then is kept. With `replace` true
    /// it is written into a hidden temporary file in the target's folder and, once
    /// complete, renamed over `target`. Any failure is recorded in failures() with its
    /// reason and leaves no partial file behind and an old target as it was.
    void copyFile(const QString& source, const QString& target, bool replace);

    /// The file being written now (a new target or a temporary file); "" when none.
    QString fileInProgress() const { return m_inProgress; }

    /// Removes the file being written, for a program that ends in mid-copy.
    void abandonTemporaryFile();

private:
    void writeNewFile(const QString& source, const QString& target);
    QString writeTemporaryCopy(const QString& source, const QString& folder);
    QString reasonFor(int error, const QString& source, const QString& folder) const;

    FileSystem& m_fileSystem;
    Dialogs& m_dialogs;
    std::function<void()> m_letEventsRun;
    CopyFailures m_failures;
    QString m_inProgress;
    qint64 m_process;
    int m_serial = 0;
};
