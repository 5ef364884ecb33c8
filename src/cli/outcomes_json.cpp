#include "outcomes_json.h"

#include "json_text.h"
#include "standard_streams.h"

#include "copy/run_record.h"

#include <utility>

namespace {

using Outcome = RunRecord::Outcome;
using Result = RunRecord::Result;

// The words of the outcome, as the first layout had them.
const char* outcomeName(Result result)
{
    // There is no default case, so a compiler can warn of a result left out.
    switch (result) {
    case Result::Copied:
        return "copied";
    case Result::Planned:
        return "planned";
    case Result::Kept:
        return "kept";
    case Result::Damaged:
        return "damaged";
    case Result::NotCopied:
        break;
    }
    return "not copied";
}

// The outcome as a program goes by it: the same words, one word each.
const char* outcomeCode(Result result)
{
    return result == Result::NotCopied ? "not_copied" : outcomeName(result);
}

void appendCode(QByteArray& json, const char* name, const char* code)
{
    json += ", \"";
    json += name;
    json += "\": \"";
    json += code;
    json += '"';
}

void appendField(QByteArray& json, const char* name, const QString& value)
{
    // Begins with a comma, so another field must already stand before it; the name is written
    // unescaped.
    json += ", \"";
    json += name;
    json += "\": ";
    appendJsonString(json, value);
}

// One row a line, so that a person can read a large document too.
QByteArray rowText(bool first, const Outcome& row)
{
    QByteArray json = first ? "\n  {\"row\": " : ",\n  {\"row\": ";
    json += QByteArray::number(row.row);
    appendField(json, "source", row.source);
    appendField(json, "target", row.target);
    if (row.size)
        json += ", \"size\": " + QByteArray::number(*row.size);
    appendCode(json, "outcome", outcomeName(row.result));
    appendCode(json, "code", outcomeCode(row.result));
    if (!row.reason.isEmpty())
        appendField(json, "reason", row.reason);
    if (row.reasonCode != ReasonCode::None)
        appendCode(json, "reasonCode", reasonCodeName(row.reasonCode));
    return json + '}';
}

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

} // namespace

void writeOutcomesJson(const RunRecord& record, bool dryRun, bool stopped)
{
    writeOut("{\"schemaVersion\": " + QByteArray::number(kJsonSchemaVersion) +
             ", \"dryRun\": " + boolean(dryRun) + ",\n\"rows\": [");
    bool first = true;
    // exchange() hands out true once, so each row but the first begins with a comma.
    record.forEachInPlanOrder([&](const Outcome& row) { writeOut(rowText(std::exchange(first, false), row)); });
    // The values put in hold no "%", so the chained arg() calls cannot mistake them for places.
    // These places also write digits without grouping, as JSON needs.
    writeOut(QStringLiteral("\n],\n\"planned\": %1, \"made\": %2, \"kept\": %3, \"notMade\": %4, "
                            "\"damaged\": %5, \"stopped\": %6,\n\"leftBelow\": [")
                 .arg(record.count(Result::Planned))
                 .arg(record.copiesMade())
                 .arg(record.count(Result::Kept))
                 .arg(record.count(Result::NotCopied))
                 .arg(record.count(Result::Damaged))
                 .arg(QString::fromLatin1(boolean(stopped)))
                 .toUtf8());
    first = true;
    const QMap<QString, qint64>& leftBelow = record.leftBelow();
    for (auto it = leftBelow.cbegin(); it != leftBelow.cend(); ++it) {
        // Skipped before the flag is used up, or the list could open with a comma.
        if (it.value() == 0)
            continue;
        QByteArray folder = std::exchange(first, false) ? "{\"folder\": " : ", {\"folder\": ";
        appendJsonString(folder, it.key());
        writeOut(folder + ", \"files\": " + QByteArray::number(it.value()) + '}');
    }
    writeOut("]}\n");
}
