#pragma once

#include "core/dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <variant>

/// Answers every box from a script and records what was shown; a box nobody scripted
/// fails the test.
class ScriptedDialogs final : public Dialogs
{
public:
    enum class Kind { Message, Input, OpenFiles, PickFolder };
    struct Shown
    {
        Kind kind;
        QString text; // message text, prompt, dialog title
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString defaultAnswer; // input default, or the folder picker's initial folder
    };

    void answerMessage(Answer answer = Answer::Ok) { m_script.enqueue({Kind::Message, answer}); }
    void answerInput(const QString& answer) { m_script.enqueue({Kind::Input, answer}); }
    void answerOpenFiles(const QString& result) { m_script.enqueue({Kind::OpenFiles, result}); }
    /// The open-file dialog fails with this platform code.
    void failOpenFiles(int code) { m_script.enqueue({Kind::OpenFiles, code}); }
    void answerPickFolder(const QString& folder) { m_script.enqueue({Kind::PickFolder, folder}); }

    const QList<Shown>& shown() const { return m_shown; }
    /// The texts of the message boxes shown, in order.
    QStringList messageTexts() const;
    /// The title the program set for boxes that give none of their own.
    const QString& applicationTitle() const { return m_applicationTitle; }
    /// True when every scripted answer was used.
    bool scriptUsed() const { return m_script.isEmpty(); }
    void clear();

    void setApplicationTitle(const QString& title) override { m_applicationTitle = title; }
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    /// Shown as a message box of its text; the rest is kept for lastReport().
    void copyReport(const RunReport& report) override
    {
        m_lastReport = report;
        message(report.text, QString(), Icon::None, Buttons::Ok);
    }
    /// The last copy report.
    const RunReport& lastReport() const { return m_lastReport; }
    /// The failures the last copy report offered in full.
    const QList<FailedCopy>& reportedFailures() const { return m_lastReport.failures; }
    QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    QString openFiles(const OpenFileDialogSettings& settings) override;
    QString pickFolder(const QString& prompt, const QString& initialFolder) override;

private:
    struct Step
    {
        Kind kind;
        std::variant<Answer, QString, int> answer;
    };
    Step next(Kind kind, const QString& what);

    QQueue<Step> m_script;
    QList<Shown> m_shown;
    QString m_applicationTitle;
    RunReport m_lastReport;
};
