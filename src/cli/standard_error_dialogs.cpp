/*
 * Stands in for message boxes by writing their text to standard error and answering at once. A
 * message has its line breaks made uniform, is split into lines, and each line gets the program's
 * prefix before the whole goes out in one write.
 */
#include "standard_error_dialogs.h"

#include "standard_streams.h"

#include <utility>

namespace {

// Boxes break their lines with CR LF, and error reports with a lone CR too.
QString withLineFeeds(QString text)
{
    // The pairs go first: replacing lone CRs first would make two line feeds of each CR LF, and so
    // an extra empty line.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

StandardErrorDialogs::StandardErrorDialogs(std::function<void()> beforeWriting)
    : m_beforeWriting(std::move(beforeWriting))
{
}

Dialogs::Answer StandardErrorDialogs::message(const QString& text, const QString& title, Icon,
                                              Buttons buttons)
{
    if (m_beforeWriting)
        m_beforeWriting();
    const QString titled = title.isEmpty() ? QString() : title + QStringLiteral(": ");
    // The title stands before the first line only; the later lines carry just the prefix.
    writeErrorLine(titled + withLineFeeds(text));
    ++m_shown;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

void writeErrorLine(const QString& text)
{
    writeError(outputBytes(messageLines(text.split(u'\n'))));
}

QString messageLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += QStringLiteral("tressaline-copy: ") + line + u'\n';
    return text;
}
