#pragma once

#include <QByteArray>
#include <QString>

/// Appends `text` to `json` as a JSON string. A name's byte that is not UTF-8 (a lone
/// surrogate U+DC80-U+DCFF, see nameFromBytes) is written as its \u escape, as are control
/// characters, so the document stays UTF-8 and a reader that keeps such escapes gets the
/// very bytes back.
void appendJsonString(QByteArray& json, const QString& text);
