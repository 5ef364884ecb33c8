/*
 * Matches a whole name against a pattern of * and ?, ignoring case, by plain recursion over
 * positions in both. `matches` looks a pair of positions up and has `work` fill it in when it is
 * still unknown; `work` in turn asks `matches` about later positions.
 */
#include "wildcard_reference.h"

#include <QChar>

#include <string>
#include <vector>

namespace {

std::u32string charactersOf(QStringView text)
{
    std::u32string characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Surrogate pairs are joined so that ? takes a whole character; an unpaired surrogate
        // stays a character of its own.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            characters += QChar::surrogateToUcs4(unit, text[++i].unicode());
        else
            characters += unit;
    }
    return characters;
}

class Reference
{
public:
    Reference(QStringView name, QStringView pattern)
        : m_name(charactersOf(name))
        , m_pattern(charactersOf(pattern))
        , m_known((m_name.size() + 1) * (m_pattern.size() + 1), kUnknown)
    {}

    // Whether name[n...] matches pattern[p...]; each pair is worked out once, so a pattern
    // of many stars stays quick.
    bool matches(size_t n, size_t p)
    {
        // The reference survives the recursion because the table is never resized. Rows have one
        // cell more than the pattern, for its end.
        signed char& known = m_known[n * (m_pattern.size() + 1) + p];
        if (known == kUnknown)
            known = work(n, p);
        return known;
    }

private:
    static constexpr signed char kUnknown = -1;

    bool work(size_t n, size_t p)
    {
        if (p == m_pattern.size())
            return n == m_name.size();
        // The star takes nothing, or one character and stays: for "ab" and "*b" it takes the a,
        // then b meets b. Tested before the name's end, so trailing stars match nothing.
        if (m_pattern[p] == U'*')
            return matches(n, p + 1) || (n < m_name.size() && matches(n + 1, p));
        if (n == m_name.size())
            return false;
        const bool same = m_pattern[p] == U'?'
                          || QChar::toCaseFolded(m_pattern[p]) == QChar::toCaseFolded(m_name[n]);
        return same && matches(n + 1, p + 1);
    }

    std::u32string m_name;
    std::u32string m_pattern;
    // Declared last, as its size is computed from the two members above.
    std::vector<signed char> m_known;
};

} // namespace

bool referenceWildcardMatches(QStringView name, QStringView pattern)
{
    // "*.*" also matches names without a dot.
    return pattern == u"*.*" || Reference(name, pattern).matches(0, 0);
}
