#pragma once

#include <QStringList>

#include <optional>

/// What the program prints for --help (or -h) and --version (or -v) among `arguments` (the
/// program's name first); std::nullopt when neither is asked for and the window starts.
std::optional<QString> commandLineAnswer(const QStringList& arguments);
