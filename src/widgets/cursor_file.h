#pragma once

#include <QByteArray>
#include <QCursor>

/// A pointer made from the bytes of a cursor (or icon) file, with the hot spot the file
/// names; throws Failure when the bytes hold no image.
QCursor cursorFromFile(const QByteArray& bytes);
