#pragma once

#include <QString>

class Dialogs;

/// The context string of a reporting procedure: "in <prefix>.<module>.<procedure> ".
QString errorContext(const QString& moduleAndProcedure,
                     const QString& projectPrefix = QStringLiteral("Plenwick2021/08/31"));

/// The text of an error report: the description, the context and line, and the request
/// to send a screenshot to the support address.
QString errorReportText(const QString& context, int line, const QString& description);

/// Shows the "Application Error" box and returns when the user has closed it.
void ShowErrorReport(Dialogs& dialogs, const QString& context, int line, const QString& description);
