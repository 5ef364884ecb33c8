#pragma once

#include "core/dialogs.h"

class QWidget;

/// The real boxes and dialogs, owned by the main window.
class QtDialogs final : public Dialogs
{
public:
    void setOwner(QWidget* owner) { m_owner = owner; }

    void setApplicationTitle(const QString& title) override { m_applicationTitle = title; }
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    void copyReport(const RunReport& report) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) override;
    QString openFiles(const OpenFileDialogSettings& settings) override;
    QString pickFolder(const QString& prompt, const QString& initialFolder) override;

private:
    QString titleOr(const QString& title) const { return title.isEmpty() ? m_applicationTitle : title; }

    QWidget* m_owner = nullptr;
    QString m_applicationTitle;
    QString m_lastOpenFolder; // where the open-file dialog's last choice was made
};

/// Joins the chosen files into the open-file dialog's result text: the path alone for
/// one file, else the folder that holds them all and each file's path from there, separated
/// by NUL characters.
QString openFileResult(const QStringList& chosenPaths);

/// Turns "description|pattern|..." into the file dialog's "description (patterns);;..." form.
QString fileDialogFilter(const QString& filter);
