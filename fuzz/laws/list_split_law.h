#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

/// Checks the entries a list text file was cut into against the file itself: without a
/// UTF-8 byte-order mark at the very start, the file must be exactly the entries' bytes,
/// each followed by one line end (CR LF, CR or LF), the last one's line end optional unless
/// that entry is empty. A file with a UTF-16 byte-order mark must be so as text. Returns what
/// is wrong, or "" when the entries give the file back.
QString listEntriesBreakTheFile(QByteArrayView file, const QStringList& entries);
