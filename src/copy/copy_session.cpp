#include "copy_session.h"

#include "../app/file_system.h"
#include "../app/path_helpers.h"

#include <QCoreApplication>

#include <cerrno>
#include <system_error>

namespace {

// Tries enough names to get past leftovers of earlier runs that were killed.
constexpr int kTemporaryNameAttempts = 100;

} // namespace

CopySession::CopySession(FileSystem& fileSystem, Dialogs& dialogs,
                         std::function<void()> letEventsRun)
    : m_fileSystem(fileSystem), m_dialogs(dialogs), m_letEventsRun(std::move(letEventsRun))
{
}

void CopySession::copyFile(const QString& source, const QString& target, bool replace)
{
    const QString folder = target.left(target.lastIndexOf(PathStyle::native().separator) + 1);
    QString temporary;
    try {
        temporary = writeTemporaryCopy(source, folder);
        m_fileSystem.renameFile(temporary, target, replace);
        m_temporary.clear();
    } catch (const std::system_error& failure) {
        if (!temporary.isEmpty())
            abandonTemporaryFile();
        // A target that turned up during the copy is kept, as any existing one is.
        if (!temporary.isEmpty() && !replace && failure.code().value() == EEXIST)
            return;
        m_failures.add(source, target, reasonFor(failure.code().value(), source, folder));
    }
}

void CopySession::abandonTemporaryFile()
{
    if (m_temporary.isEmpty())
        return;
    m_fileSystem.forceDeleteFile(m_temporary);
    m_temporary.clear();
}

// The name is created exclusively, so a file of the same name is never written over.
QString CopySession::writeTemporaryCopy(const QString& source, const QString& folder)
{
    const qint64 process = QCoreApplication::applicationPid();
    for (int attempt = 1;; ++attempt) {
        m_temporary = folder + QStringLiteral(".tressaline-%1-%2.tmp").arg(process).arg(++m_serial);
        try {
            m_fileSystem.copyToNewFile(source, m_temporary, m_letEventsRun);
            return m_temporary;
        } catch (const std::system_error& failure) {
            m_temporary.clear();
            if (failure.code().value() != EEXIST || attempt == kTemporaryNameAttempts)
                throw;
        }
    }
}

// The error number alone cannot tell which side failed, so the two ends are looked at.
QString CopySession::reasonFor(int error, const QString& source, const QString& folder) const
{
    if (!PathExists(m_fileSystem, source))
        return QStringLiteral("the source file no longer exists");
    if (!IsFolder(m_fileSystem, folder)) {
        if (folder.size() > 1 && PathExists(m_fileSystem, folder.chopped(1)))
            return QStringLiteral("the destination is a file, not a folder");
        return QStringLiteral("the destination folder does not exist");
    }
    return failureReason(error);
}
