#include "subfolder_walk.h"

#include <QStringView>

// The system code page here is UTF-8: bytes that are not UTF-8 arrive as replacement
// characters and cannot be turned back into the same name, so such a name is bad too.
bool HasBadCharacters(const QString& name)
{
    for (const char32_t code : QStringView(name).toUcs4()) {
        if (code < 32 || (code >= 127 && code <= 159) || code == U'?' ||
            code == QChar::ReplacementCharacter || QChar::isSurrogate(code))
            return true;
    }
    return false;
}
