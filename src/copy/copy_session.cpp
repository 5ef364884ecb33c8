#include "copy_session.h"

#include "core/file_system.h"
#include "core/path_helpers.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <cerrno>
#include <system_error>

namespace {

// Tries enough names to get past leftovers of earlier runs that were killed.
constexpr int kTemporaryNameAttempts = 100;

} // namespace

CopySession::CopySession(FileSystem& fileSystem, Dialogs& dialogs,
                         std::function<void()> letEventsRun)
    : m_fileSystem(fileSystem), m_dialogs(dialogs), m_letEventsRun(std::move(letEventsRun)),
      m_process(QCoreApplication::applicationPid())
{
}

void CopySession::copyFile(const QString& source, const QString& target, bool replace)
{
    const QString folder = target.left(target.lastIndexOf(PathStyle::native().separator) + 1);
    bool written = false;
    try {
        if (!replace) {
            writeNewFile(source, target);
            return;
        }
        const QString temporary = writeTemporaryCopy(source, folder);
        written = true;
        m_fileSystem.renameFile(temporary, target, true);
        m_inProgress.clear();
    } catch (const std::system_error& failure) {
        // A target that turned up during the copy is kept, as any existing one is.
        if (!replace && failure.code().value() == EEXIST)
            return;
        if (written)
            abandonTemporaryFile();
        m_failures.add(source, target, reasonFor(failure.code().value(), source, folder));
    }
}

void CopySession::abandonTemporaryFile()
{
    if (m_inProgress.isEmpty())
        return;
    m_fileSystem.forceDeleteFile(m_inProgress);
    m_inProgress.clear();
}

// Nothing is there to lose, so the copy goes straight to its place; a copy that fails
// removes what it wrote.
void CopySession::writeNewFile(const QString& source, const QString& target)
{
    m_inProgress = target;
    const auto done = qScopeGuard([this] { m_inProgress.clear(); });
    m_fileSystem.copyToNewFile(source, target, m_letEventsRun);
}

// The name is created exclusively, so a file of the same name is never written over.
QString CopySession::writeTemporaryCopy(const QString& source, const QString& folder)
{
    for (int attempt = 1;; ++attempt) {
        m_inProgress =
            folder + QStringLiteral(".tressaline-%1-%2.tmp").arg(m_process).arg(++m_serial);
        try {
            m_fileSystem.copyToNewFile(source, m_inProgress, m_letEventsRun);
            return m_inProgress;
        } catch (const std::system_error& failure) {
            m_inProgress.clear();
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
