#include "qt_dialogs.h"

#include "copy/window/copy_report_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>

namespace {

// Reports use lone carriage returns for line breaks; a label wants line feeds.
QString forDisplay(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar(u'\r'), QChar(u'\n'));
}

// The deepest folder (in Qt's "/" form, without a trailing one) that holds every path; ""
// when only the root holds them all, or no folder does (paths on two drives).
QString commonFolder(const QStringList& paths)
{
    const auto holds = [](const QString& folder, const QString& path) {
        return path.size() > folder.size() && path.startsWith(folder) && path[folder.size()] == u'/';
    };
    QString folder = paths.value(0).left(std::max<qsizetype>(0, paths.value(0).lastIndexOf(u'/')));
    for (const QString& path : paths) {
        while (!folder.isEmpty() && !holds(folder, path))
            folder.truncate(std::max<qsizetype>(0, folder.lastIndexOf(u'/')));
    }
    return folder;
}

// A dialog opens where its command was last, else in the home folder: the working folder of
// a program started from a menu means nothing to the user.
QString startFolder(const QString& lastUsed)
{
    const bool usable = QDir::isAbsolutePath(lastUsed) && QFileInfo(lastUsed).isDir();
    return usable ? lastUsed : QDir::homePath();
}

} // namespace

Dialogs::Answer QtDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, titleOr(title),
                    forDisplay(text),
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_owner);
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDialogs::copyReport(const RunReport& report)
{
    const auto chooseFile = [this](const QString& suggestedName) {
        return QFileDialog::getSaveFileName(m_owner, QStringLiteral("Save Report"),
                                            QDir::home().filePath(suggestedName),
                                            QStringLiteral("Text files (*.txt);;All files (*)"));
    };
    CopyReportDialog dialog(titleOr(QString()), report, chooseFile, m_owner);
    dialog.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultAnswer)
{
    bool accepted = false;
    const QString answer = QInputDialog::getText(m_owner, titleOr(title), forDisplay(prompt), QLineEdit::Normal,
                                                 defaultAnswer, &accepted);
    return accepted ? answer : QString();
}

// This dialog hands its choice over whole, however many files were chosen: it has no result
// buffer to overflow.
QString QtDialogs::openFiles(const OpenFileDialogSettings& settings)
{
    const QString start = QDir(startFolder(m_lastOpenFolder)).filePath(settings.fileName);
    const QStringList chosen =
        QFileDialog::getOpenFileNames(m_owner, settings.title, start, fileDialogFilter(settings.filter));
    if (!chosen.isEmpty())
        m_lastOpenFolder = QFileInfo(chosen.first()).absolutePath();
    return openFileResult(chosen);
}

QString QtDialogs::pickFolder(const QString& prompt, const QString& initialFolder)
{
    const QString chosen = QFileDialog::getExistingDirectory(m_owner, prompt, startFolder(initialFolder));
    if (chosen.isEmpty())
        return chosen;
    const QString native = QDir::toNativeSeparators(chosen);
    const bool root = QDir(chosen).isRoot();
    return (!root && native.size() > 1 && native.endsWith(QDir::separator())) ? native.chopped(1) : native;
}

// Files chosen from several folders (a path typed into the name box, a view that spans
// folders) keep their own: each name is written from the folder that holds them all, so the
// parsing joins it back into the very path chosen. Where no folder holds them all (files on
// two drives), the folder is left empty and each name is its whole path.
QString openFileResult(const QStringList& chosenPaths)
{
    if (chosenPaths.size() <= 1)
        return QDir::toNativeSeparators(chosenPaths.value(0));
    const QString folder = commonFolder(chosenPaths);
    const bool noFolder = folder.isEmpty() && !chosenPaths.first().startsWith(u'/');
    QString result;
    if (!noFolder)
        result = QDir::toNativeSeparators(folder.isEmpty() ? QStringLiteral("/") : folder);
    for (const QString& path : chosenPaths)
        result += QChar(u'\0') + QDir::toNativeSeparators(noFolder ? path : path.mid(folder.size() + 1));
    return result;
}

QString fileDialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QChar(u'|'), Qt::SkipEmptyParts);
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" means every file, with or without a dot, as the listing treats it.
        const QString pattern = parts[i + 1] == u"*.*" ? QStringLiteral("*") : parts[i + 1];
        // A name that shows its pattern ("All Files (*.*)") shows the one the dialog uses.
        QString name = parts[i];
        if (const qsizetype open = name.lastIndexOf(QStringLiteral(" (")); open > 0 && name.endsWith(u')'))
            name.truncate(open);
        entries.append(QStringLiteral("%1 (%2)").arg(name, QString(pattern).replace(u';', u' ')));
    }
    return entries.join(QStringLiteral(";;"));
}
