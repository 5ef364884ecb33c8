#include "cursor_file.h"

#include "core/failure.h"

#include <QImage>
#include <QPixmap>

namespace {

quint16 littleEndian16(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

} // namespace

QCursor cursorFromFile(const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        throw Failure(QStringLiteral("The pointer file holds no image that can be read."));
    // A cursor file's first directory entry names the hot spot; an icon file has none.
    constexpr int kCursorType = 2;
    if (bytes.size() >= 14 && littleEndian16(bytes, 2) == kCursorType)
        return QCursor(QPixmap::fromImage(image), littleEndian16(bytes, 10), littleEndian16(bytes, 12));
    return QCursor(QPixmap::fromImage(image));
}
