/*
 * Turns a failure into the text a user sees: describeFailure can supply the description,
 * errorContext names the place, and ShowErrorReport puts both with a line number into a warning
 * box.
 */
#include "error_report.h"

#include "build_options.h"
#include "dialogs.h"
#include "failure.h"

#include <new>
#include <system_error>

QString errorContext(const QString& moduleAndProcedure, const QString& projectPrefix)
{
    return QStringLiteral("in %1.%2 ").arg(projectPrefix, moduleAndProcedure);
}

QString errorReportText(const QString& context, int line, const QString& description)
{
    return description + QStringLiteral("\r\n") + context + QStringLiteral("at line ")
           + QString::number(line) + QStringLiteral("\r\r")
           + QStringLiteral("Please email screenshot of this message to ")
           + QStringLiteral(TRESSALINE_SUPPORT_ADDRESS);
}

void ShowErrorReport(Dialogs& dialogs, const QString& context, int line, const QString& description)
{
    dialogs.message(errorReportText(context, line, description), QStringLiteral("Application Error"),
                    Dialogs::Icon::Warning, Dialogs::Buttons::Ok);
}

QString describeFailure(const std::exception& failure)
{
    // what() of a system error may put other text before the system's message, so the message is
    // taken from the code alone.
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure))
        return QString::fromStdString(system->code().message());
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return QStringLiteral("Out of memory");
    return QString::fromUtf8(failure.what());
}
