#pragma once

#include <QString>

/// The folder the program runs in, names that are not UTF-8 included; "" when it cannot
/// be found.
QString workingFolder();
