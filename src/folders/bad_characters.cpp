/*
 * Tells whether a folder name must be left out of a walk.
 */
#include "subfolder_walk.h"

#include "core/name_bytes.h"

#include <QStringView>

bool HasBadCharacters(const QString& name, PathStyle style)
{
    if (style.separator == u'/')
        return !bytesFromName(name).has_value();
    // A proper surrogate pair comes out of toUcs4 as one code point and passes; a lone half is
    // refused.
    for (const char32_t code : QStringView(name).toUcs4()) {
        if (code < 32 || (code >= 127 && code <= 159) || code == U'?' ||
            code == QChar::ReplacementCharacter || QChar::isSurrogate(code))
            return true;
    }
    return false;
}
