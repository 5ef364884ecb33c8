#pragma once

#include <QLocale>
#include <QString>

/// The name filters' test: the filter text, lower-cased by the system locale, occurs anywhere
/// in the lower-cased entry. "*" and "?" are ordinary characters; an empty entry never matches.
class NameMatch
{
public:
    explicit NameMatch(const QString& filterText);

    /// True when `entry` contains the filter text, ignoring case.
    bool matches(const QString& entry) const;

private:
    QLocale m_locale;
    QString m_lowerFilter;
};
