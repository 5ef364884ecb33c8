#include "outcomes_json.h"

#include "json_text.h"
#include "standard_streams.h"

#include <utility>

namespace {

void appendField(QByteArray& json, const char* name, const QString& value)
{
    json += ", \"";
    json += name;
    json += "\": ";
    appendJsonString(json, value);
}

// One row a line, so that a person can read a large document too.
QByteArray rowText(bool first, const JsonRow& row)
{
    QByteArray json = first ? "\n  {\"row\": " : ",\n  {\"row\": ";
    json += QByteArray::number(row.row);
    appendField(json, "source", row.source);
    appendField(json, "target", row.target);
    json += ", \"outcome\": \"";
    json += row.outcome;
    json += '"';
    if (!row.reason.isEmpty())
        appendField(json, "reason", row.reason);
    return json + '}';
}

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

} // namespace

void writeOutcomesJson(const QList<JsonRow>& rows, const JsonTotals& totals,
                       const QMap<QString, qint64>& leftBelow)
{
    writeOut("{\"schemaVersion\": " + QByteArray::number(kJsonSchemaVersion) +
             ", \"dryRun\": " + boolean(totals.dryRun) + ",\n\"rows\": [");
    bool first = true;
    for (const JsonRow& row : rows)
        writeOut(rowText(std::exchange(first, false), row));
    writeOut(QStringLiteral("\n],\n\"planned\": %1, \"made\": %2, \"kept\": %3, \"notMade\": %4, "
                            "\"damaged\": %5, \"stopped\": %6,\n\"leftBelow\": [")
                 .arg(totals.planned)
                 .arg(totals.made)
                 .arg(totals.kept)
                 .arg(totals.notMade)
                 .arg(totals.damaged)
                 .arg(QString::fromLatin1(boolean(totals.stopped)))
                 .toUtf8());
    first = true;
    for (auto it = leftBelow.cbegin(); it != leftBelow.cend(); ++it) {
        if (it.value() == 0)
            continue;
        QByteArray folder = std::exchange(first, false) ? "{\"folder\": " : ", {\"folder\": ";
        appendJsonString(folder, it.key());
        writeOut(folder + ", \"files\": " + QByteArray::number(it.value()) + '}');
    }
    writeOut("]}\n");
}
