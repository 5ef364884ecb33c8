#pragma once

#include <QString>

#include <optional>

class QUrl;

/// The full path of the local file a dropped address names, spelled as this system spells
/// paths; std::nullopt when it names no local file (another machine, another scheme, or no
/// full path).
std::optional<QString> localFileOf(const QUrl& url);
