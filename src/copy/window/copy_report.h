#pragma once

#include "core/dialogs.h"

#include <QList>
#include <QString>

/// One failure on a line: "source to target: reason".
QString failureLine(const FailedCopy& failure);

/// The whole report as a saved file holds it: `message` (which says what the failures share),
/// then every failure on a line of its own; line feeds end the lines.
QString reportText(const QString& message, const QList<FailedCopy>& failures);
