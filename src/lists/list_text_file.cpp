#include "list_text_file.h"

#include "list_text_check.h"
#include "list_text_splitter.h"

#include "core/dialogs.h"
#include "core/failure.h"
#include "core/path_info.h"
#include "core/path_helpers.h"

#include <QIODevice>

namespace {

// Large enough to read quickly, small enough that one huge line never has to be held twice.
constexpr qint64 kPieceSize = 64 * 1024;

} // namespace

void LoadListFromTextFile(const PathInfo& fs, Dialogs& dialogs, const QString& path,
                          const std::function<void(const QStringList&)>& appendEntries)
{
    if (!PathExists(fs, path)) {
        dialogs.message(QStringLiteral("File not found"), QString(), Dialogs::Icon::None,
                        Dialogs::Buttons::Ok);
        return;
    }
    const std::unique_ptr<QIODevice> file = fs.openForReading(path);
    ListTextCheck check(false, true);
    ListTextSplitter splitter;
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    QStringList entries;
    for (;;) {
        const qint64 read = file->read(piece.data(), kPieceSize);
        if (read < 0) {
            // What was read of a text list before the failure is kept.
            if (check.problem().isEmpty() && !entries.isEmpty())
                appendEntries(entries);
            const QString reason = file->errorString();
            throw Failure(reason.isEmpty() ? QStringLiteral("The file could not be read.")
                                           : reason);
        }
        if (read == 0)
            break;
        const QByteArrayView bytes(piece.constData(), read);
        check.feed(bytes);
        if (check.problemSoFar().isEmpty())
            splitter.feed(bytes, entries);
    }
    splitter.finish(entries);
    // Whether a file is text at all is known only once it is read to its end.
    if (const QString problem = check.problem(); !problem.isEmpty()) {
        dialogs.message(QStringLiteral("%1: %2").arg(path, problem), QString(), Dialogs::Icon::None,
                        Dialogs::Buttons::Ok);
        return;
    }
    if (!entries.isEmpty())
        appendEntries(entries);
}
