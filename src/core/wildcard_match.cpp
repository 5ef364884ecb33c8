#include "wildcard_match.h"

#include <QString>

namespace {

// One character of a name: a pair of surrogates is one (a letter off the basic plane), and
// so is a lone one (a byte that is not UTF-8).
struct Character
{
    char32_t code;
    qsizetype length;
};

Character characterAt(QStringView text, qsizetype at)
{
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[at + 1]), 2};
    return {unit.unicode(), 1};
}

bool sameLetter(char32_t a, char32_t b)
{
    return a == b || QChar::toCaseFolded(a) == QChar::toCaseFolded(b);
}

} // namespace

bool wildcardMatches(QStringView name, QStringView pattern)
{
    if (pattern == u"*.*")
        return true;
    // Greedy match with one backtrack point: linear for the patterns a listing sees.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        const Character letter = characterAt(name, n);
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
            continue;
        }
        if (p < pattern.size()) {
            const Character wanted = characterAt(pattern, p);
            if (wanted.code == U'?' || sameLetter(wanted.code, letter.code)) {
                p += wanted.length;
                n += letter.length;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        starN += characterAt(name, starN).length;
        n = starN;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
