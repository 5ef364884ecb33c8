/*
 * Lower-cases the filter once, at construction; an empty filter matches every non-empty entry.
 */
#include "name_match.h"

NameMatch::NameMatch(const QString& filterText)
    : m_locale(QLocale::system()), m_lowerFilter(m_locale.toLower(filterText))
{
}

bool NameMatch::matches(const QString& entry) const
{
    return !entry.isEmpty() && m_locale.toLower(entry).contains(m_lowerFilter);
}
