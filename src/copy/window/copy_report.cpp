/*
 * Turns failed copies into plain text, using one line form for both the report and the dialog's
 * details, and line feeds in place of CR LF.
 */
#include "copy_report.h"

QString failureLine(const FailedCopy& failure)
{
    return QStringLiteral("%1 to %2: %3").arg(failure.source, failure.target, failure.reason);
}

QString reportText(const QString& message, const QList<FailedCopy>& failures)
{
    QString text = QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += QStringLiteral("\n\nEvery copy not made:\n");
    for (const FailedCopy& failure : failures)
        text += failureLine(failure) + QLatin1Char('\n');
    return text;
}
