#pragma once

#include "core/dialogs.h"

#include <QList>
#include <QString>

/// The copies not made for one reason: how many, and into how many folders.
struct FailureCause
{
    QString reason;
    qint64 copies = 0;
    qint64 folders = 0;
};

/// The failures grouped by their reason, the commonest first (ties in order of first
/// appearance).
QList<FailureCause> causesOf(const QList<FailedCopy>& failures);

/// "300 copies into 2 folders: the destination folder does not exist".
QString causeLine(const FailureCause& cause);

/// One failure on a line: "source to target: reason".
QString failureLine(const FailedCopy& failure);

/// The whole report as a saved file holds it: `message`, the failures' causes, then every
/// failure on a line of its own; line feeds end the lines.
QString reportText(const QString& message, const QList<FailedCopy>& failures);
