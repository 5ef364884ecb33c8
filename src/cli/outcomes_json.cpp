#include "outcomes_json.h"

#include "copy_outcomes.h"
#include "json_text.h"
#include "standard_streams.h"

#include "copy/copy_failures.h"
#include "core/preview_plan.h"

#include <utility>

namespace {

using Report = CopySession::Report;

void appendField(QByteArray& json, const char* name, const QString& value)
{
    json += ", \"";
    json += name;
    json += "\": ";
    appendJsonString(json, value);
}

// One row a line, so that a person can read a large document too.
QByteArray rowStart(bool first, const QString& source, const QString& target)
{
    QByteArray json = first ? "\n  {\"source\": " : ",\n  {\"source\": ";
    appendJsonString(json, source);
    appendField(json, "target", target);
    return json;
}

const char* outcomeName(Report::Result result)
{
    switch (result) {
    case Report::Result::Copied:
        return "copied";
    case Report::Result::Kept:
        return "kept";
    case Report::Result::Damaged:
        return "damaged";
    case Report::Result::NotCopied:
        break;
    }
    return "not copied";
}

} // namespace

void writeOutcomesJson(const CopyOutcomes& outcomes, const CopyFailures& failures, bool stopped)
{
    writeOut("{\"rows\": [");
    bool first = true;
    for (const Report& report : outcomes.reports()) {
        QByteArray row = rowStart(std::exchange(first, false), report.source, report.target);
        appendField(row, "outcome", QString::fromLatin1(outcomeName(report.result)));
        if (report.result == Report::Result::NotCopied || report.result == Report::Result::Damaged)
            appendField(row, "reason", report.reason);
        writeOut(row + '}');
    }
    writeOut(QStringLiteral("\n],\n\"made\": %1, \"kept\": %2, \"notMade\": %3, \"damaged\": %4, \"stopped\": %5,\n"
                            "\"leftBelow\": [")
                 .arg(outcomes.count(Report::Result::Copied))
                 .arg(outcomes.count(Report::Result::Kept))
                 .arg(outcomes.count(Report::Result::NotCopied))
                 .arg(outcomes.count(Report::Result::Damaged))
                 .arg(stopped ? QStringLiteral("true") : QStringLiteral("false"))
                 .toUtf8());
    first = true;
    const auto& leftBelow = failures.leftBelow();
    for (auto it = leftBelow.cbegin(); it != leftBelow.cend(); ++it) {
        if (it.value() == 0)
            continue;
        QByteArray folder = std::exchange(first, false) ? "{\"folder\": " : ", {\"folder\": ";
        appendJsonString(folder, it.key());
        writeOut(folder + ", \"files\": " + QByteArray::number(it.value()) + '}');
    }
    writeOut("]}\n");
}

void writePlanJson(const PreviewPlan& plan)
{
    writeOut("{\"rows\": [");
    for (qint64 i = 0; i < plan.rowCount(); ++i) {
        const PreviewPlan::Row row = plan.row(i);
        writeOut(rowStart(i == 0, row.source, row.target) + '}');
    }
    writeOut("\n]}\n");
}
