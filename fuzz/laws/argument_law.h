#pragma once

#include <QString>
#include <QStringList>

/// Checks that the command-line parser uses every argument it accepts: each argument on its
/// own after a plain "SOURCE --to DESTINATION" changes what is asked for or draws a problem
/// ("--to" and "--" only steer the others), and in a command line read without a problem
/// every operand counts: leaving it out changes what is asked for. Returns what is wrong, or
/// "" when nothing is ignored.
QString argumentIgnored(const QStringList& arguments);
