#include "plan_summary.h"

#include "row_marks.h"

#include "core/path_style.h"
#include "core/preview_plan.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace {

QString counted(qint64 count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(QLocale(QLocale::English).toString(count),
                                       QLatin1String(count == 1 ? one : many));
}

QStringList markParts(const RowMarks& marks, bool replacing)
{
    const RowMarks::Counts counts = marks.counts();
    const auto count = [&](RowMark mark) { return counts[size_t(mark)]; };
    QStringList parts;
    if (const qint64 n = count(RowMark::TargetExists))
        parts.append(replacing ? counted(n, "replaces a file", "replace files")
                               : counted(n, "finds a file there", "find files there"));
    if (const qint64 n = count(RowMark::FolderMissing))
        parts.append(counted(n, "to a missing folder", "to missing folders"));
    if (const qint64 n = count(RowMark::OntoItself))
        parts.append(counted(n, "onto itself", "onto themselves"));
    if (const qint64 n = count(RowMark::Repeat))
        parts.append(counted(n, "repeats a row", "repeat rows"));
    return parts;
}

} // namespace

QString planSummary(const PreviewPlan& plan, const RowMarks* marks, bool replacing, qint64 repeatsLeftOut)
{
    if (plan.rowCount() == 0)
        return {};
    const QStringList& sources = plan.sources();
    const qint64 folders = std::count_if(sources.cbegin(), sources.cend(), [](const QString& source) {
        return source.endsWith(PathStyle::native().separator);
    });
    const qint64 files = sources.size() - folders;
    QString text = folders == 0
                       ? QStringLiteral("%1 from %2 into %3")
                             .arg(counted(plan.rowCount(), "copy", "copies"), counted(files, "file", "files"),
                                  counted(plan.destinationCount(), "folder", "folders"))
                       : QStringLiteral("%1 from %2 and %3 into %4")
                             .arg(counted(plan.rowCount(), "row", "rows"), counted(files, "file", "files"),
                                  counted(folders, "folder", "folders"),
                                  counted(plan.destinationCount(), "folder", "folders"));
    if (marks && marks->finished()) {
        const QStringList parts = markParts(*marks, replacing);
        if (!parts.isEmpty())
            text += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
        if (marks->rowsMarked() < plan.rowCount())
            text += QStringLiteral(" (of the first %1)").arg(counted(marks->rowsMarked(), "row", "rows"));
    }
    if (repeatsLeftOut > 0)
        text += QStringLiteral("; %1 left out").arg(counted(repeatsLeftOut, "repeated source", "repeated sources"));
    return text;
}
