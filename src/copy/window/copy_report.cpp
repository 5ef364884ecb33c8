#include "copy_report.h"

#include "core/path_style.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString folderOf(const QString& target)
{
    return target.left(std::max<qsizetype>(0, target.lastIndexOf(PathStyle::native().separator)));
}

QString counted(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QList<FailureCause> causesOf(const QList<FailedCopy>& failures)
{
    QList<FailureCause> causes;
    QHash<QString, qsizetype> indexOf;
    QList<QSet<QString>> folders;
    for (const FailedCopy& failure : failures) {
        auto found = indexOf.constFind(failure.reason);
        if (found == indexOf.cend()) {
            found = indexOf.insert(failure.reason, causes.size());
            causes.append({failure.reason, 0, 0});
            folders.append(QSet<QString>());
        }
        ++causes[*found].copies;
        folders[*found].insert(folderOf(failure.target));
    }
    for (qsizetype i = 0; i < causes.size(); ++i)
        causes[i].folders = folders[i].size();
    std::stable_sort(
        causes.begin(), causes.end(),
        [](const FailureCause& a, const FailureCause& b) { return a.copies > b.copies; });
    return causes;
}

QString causeLine(const FailureCause& cause)
{
    return QStringLiteral("%1 into %2: %3")
        .arg(counted(cause.copies, "copy", "copies"), counted(cause.folders, "folder", "folders"),
             cause.reason);
}

QString failureLine(const FailedCopy& failure)
{
    return QStringLiteral("%1 to %2: %3").arg(failure.source, failure.target, failure.reason);
}

QString reportText(const QString& message, const QList<FailedCopy>& failures)
{
    QString text = QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += QStringLiteral("\n\nBy cause:\n");
    for (const FailureCause& cause : causesOf(failures))
        text += causeLine(cause) + QLatin1Char('\n');
    text += QStringLiteral("\nEvery copy not made:\n");
    for (const FailedCopy& failure : failures)
        text += failureLine(failure) + QLatin1Char('\n');
    return text;
}
