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

    /// Copies `source` into a hidden temporary file in the target's folder and, once it is
    /// complete, renames it to `target`; an existing target is replaced only when `replace`
    /// is true, and otherwise kept. Any failure is recorded in failures() with its reason,
    /// leaves no temporary file, and leaves an old target as it was.
    void copyFile(const QString& source, const QString& target, bool replace);

    /// The temporary file being written now; "" when none.
    QString temporaryFile() const { return m_temporary; }

    /// Removes the temporary file being written, for a program that ends in mid-copy.
    void abandonTemporaryFile();

private:
    QString writeTemporaryCopy(const QString& source, const QString& folder);
    QString reasonFor(int error, const QString& source, const QString& folder) const;

    FileSystem& m_fileSystem;
    Dialogs& m_dialogs;
    std::function<void()> m_letEventsRun;
    CopyFailures m_failures;
    QString m_temporary;
    int m_serial = 0;
};
