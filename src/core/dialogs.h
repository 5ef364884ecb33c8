#pragma once

#include <QList>
#include <QString>

/// How the open-file dialog is set up before it is shown.
struct OpenFileDialogSettings
{
    QString fileName;
    int flags = 0;
    QString title;
    /// Pairs of description and pattern, each followed by "|": "All Files (*.*)|*.*|".
    QString filter;
};

/// A copy a run could not make, and why, in plain words.
struct FailedCopy
{
    QString source;
    QString target;
    QString reason;
};

/// The closing message of a copy run, its lines ended by CR LF.
struct RunReport
{
    /// How the run ended and what went wrong.
    QString text;
    /// The run in numbers.
    QString facts;
    /// Every copy not made.
    QList<FailedCopy> failures;
};

/// Every box and dialog the program shows. A box whose title is empty shows the
/// application title.
class Dialogs
{
public:
    enum class Icon { None, Warning };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;

    /// Sets the title of boxes that give none of their own.
    virtual void setApplicationTitle(const QString& title) = 0;

    /// A modal message box; returns the button pressed (No when a Yes/No box is closed).
    virtual Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) = 0;

    /// The closing message of a copy run: its text as message() shows it, the run in numbers
    /// below, every copy not made on demand and a way to save them all. Boxes without that
    /// offer show the text alone.
    virtual void copyReport(const RunReport& report)
    {
        message(report.text, QString(), Icon::None, Buttons::Ok);
    }

    /// A modal input box; returns the answer, or "" on Cancel.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultAnswer) = 0;

    /// The multi-select open-file dialog. Returns "" on Cancel, the full path for one file,
    /// or for several a folder and each file's path from it, separated by NUL characters.
    /// A dialog with a result buffer throws DialogFailure(kBufferTooSmall) when the choice
    /// does not fit in it.
    virtual QString openFiles(const OpenFileDialogSettings& settings) = 0;

    /// The folder picker: the chosen folder ("" on Cancel); a root keeps its separator,
    /// other folders come back without one.
    virtual QString pickFolder(const QString& prompt, const QString& initialFolder) = 0;
};
