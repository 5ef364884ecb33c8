#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

/// File names on this kind of system are bytes, usually UTF-8. A byte that is not part of
/// valid UTF-8 becomes the lone surrogate U+DC80-U+DCFF of the same low byte, so two
/// different names never become the same text, and the text turns back into the very bytes.

/// The text of a name or path given as bytes; never fails.
QString nameFromBytes(QByteArrayView bytes);

/// The bytes the text stands for; std::nullopt when it holds a character no name can hold
/// (a NUL, or a lone surrogate that no byte was turned into).
std::optional<QByteArray> bytesFromName(QStringView text);
