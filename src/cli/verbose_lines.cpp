#include "verbose_lines.h"

#include "shell_quoting.h"

QStringList VerboseLines::take(qint64 id, const RunRecord::Outcome& outcome)
{
    if (id < m_firstHeld)
        return {};
    const size_t at = size_t(id - m_firstHeld);
    if (at >= m_held.size())
        m_held.resize(at + 1);
    Copy& copy = m_held[at];
    if (copy.told)
        return {};
    copy.told = true;
    if (outcome.result == RunRecord::Result::Copied)
        copy.line = shellQuoted(outcome.source) + QStringLiteral(" -> ") + shellQuoted(outcome.target);
    QStringList due;
    while (!m_held.empty() && m_held.front().told) {
        if (!m_held.front().line.isEmpty())
            due.append(std::move(m_held.front().line));
        m_held.pop_front();
        ++m_firstHeld;
    }
    return due;
}

QStringList VerboseLines::rest()
{
    QStringList lines;
    for (Copy& copy : m_held) {
        if (!copy.line.isEmpty())
            lines.append(std::move(copy.line));
    }
    m_firstHeld += qint64(m_held.size());
    m_held.clear();
    return lines;
}
