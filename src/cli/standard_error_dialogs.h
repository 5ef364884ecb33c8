#pragma once

#include "core/dialogs.h"

#include <QStringList>

#include <functional>

/// The boxes of a program without a window: each message goes to standard error, after the
/// program's name. Nobody is there to answer:
/// a Yes/No box counts as closed, an input box or a file dialog as cancelled.
class StandardErrorDialogs final : public Dialogs
{
public:
    /// `beforeWriting` is called before each message, to make room for it on the terminal.
    explicit StandardErrorDialogs(std::function<void()> beforeWriting = {});

    /// How many messages were written.
    int messagesShown() const { return m_shown; }

    void setApplicationTitle(const QString&) override {}
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFiles(const OpenFileDialogSettings&) override { return {}; }
    QString pickFolder(const QString&, const QString&) override { return {}; }

private:
    std::function<void()> m_beforeWriting;
    int m_shown = 0;
};

/// Writes `text` to standard error, each of its lines after "tressaline-copy: ".
void writeErrorLine(const QString& text);
/// Each of `lines` after "tressaline-copy: ", each ending with a line break.
QString messageLines(const QStringList& lines);
