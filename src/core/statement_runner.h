#pragma once

#include "error_report.h"
#include "failure.h"

#include <QString>

#include <exception>
#include <utility>

class Dialogs;

/// Runs a reporting procedure's numbered statements: a failure escaping a statement is
/// shown in one error report with the procedure's context and the statement's number, and
/// the procedure goes on with its next statement.
class StatementRunner
{
public:
    StatementRunner(Dialogs& dialogs, QString context)
        : m_dialogs(dialogs)
        , m_context(std::move(context))
    {}

    /// Runs one statement; returns false when it failed (and was reported).
    template <typename Statement>
    bool operator()(int line, Statement&& statement)
    {
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (const std::exception& failure) {
            ShowErrorReport(m_dialogs, m_context, line, describeFailure(failure));
        } catch (...) {
            ShowErrorReport(m_dialogs, m_context, line, QStringLiteral("Unknown failure"));
        }
        return false;
    }

private:
    Dialogs& m_dialogs;
    QString m_context;
};
