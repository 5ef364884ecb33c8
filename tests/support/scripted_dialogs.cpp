/*
 * Plays the part of the user: each box is first recorded in m_shown, then next() takes the head of
 * m_script as its answer. The script is one queue for all kinds, so answers must be queued in the
 * order the boxes will come. A box without a matching step fails the test and gets a fixed
 * default.
 */
#include "scripted_dialogs.h"

#include "core/failure.h"

#include <QTest>

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Shown& box : m_shown) {
        if (box.kind == Kind::Message)
            texts.append(box.text);
    }
    return texts;
}

void ScriptedDialogs::clear()
{
    m_script.clear();
    m_shown.clear();
}

ScriptedDialogs::Step ScriptedDialogs::next(Kind kind, const QString& what)
{
    // A step of another kind stays at the head of the queue. qFail only records the failure and
    // returns, so the caller still needs a value: an empty string, which message() does not take
    // for an Answer.
    if (m_script.isEmpty() || m_script.head().kind != kind) {
        QTest::qFail(qPrintable(QStringLiteral("Unscripted box: ") + what), __FILE__, __LINE__);
        return {kind, QString()};
    }
    return m_script.dequeue();
}

Dialogs::Answer ScriptedDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    m_shown.append({Kind::Message, text, title.isEmpty() ? m_applicationTitle : title, icon, buttons, {}});
    const Step step = next(Kind::Message, text);
    if (const auto* answer = std::get_if<Answer>(&step.answer))
        return *answer;
    // Reached only without a matching step.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    m_shown.append({Kind::Input, prompt, title.isEmpty() ? m_applicationTitle : title, Icon::None, Buttons::Ok,
                    defaultAnswer});
    const Step step = next(Kind::Input, prompt);
    const auto* answer = std::get_if<QString>(&step.answer);
    return answer ? *answer : QString();
}

QString ScriptedDialogs::openFiles(const OpenFileDialogSettings& settings)
{
    m_shown.append({Kind::OpenFiles, settings.title, settings.title, Icon::None, Buttons::Ok, settings.filter});
    const Step step = next(Kind::OpenFiles, settings.title);
    // An int in the step comes from failOpenFiles() and becomes the exception the program has to
    // handle.
    if (const auto* code = std::get_if<int>(&step.answer))
        throw DialogFailure(*code, QStringLiteral("The dialog failed."));
    const auto* result = std::get_if<QString>(&step.answer);
    return result ? *result : QString();
}

QString ScriptedDialogs::pickFolder(const QString& prompt, const QString& initialFolder)
{
    m_shown.append({Kind::PickFolder, prompt, prompt, Icon::None, Buttons::Ok, initialFolder});
    const Step step = next(Kind::PickFolder, prompt);
    const auto* folder = std::get_if<QString>(&step.answer);
    return folder ? *folder : QString();
}
