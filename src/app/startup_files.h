#pragma once

#include <QString>
#include <QStringList>

/// What the command line gives the window to start with, once the toolkit has taken its own
/// options.
struct StartupFiles
{
    /// The files and folders named, as full paths, in the order given.
    QStringList paths;
    /// What to say on standard error when the command line cannot be used; empty when it can.
    QString usageError;
};

/// Reads `arguments` (the program's name first): every argument is a file or folder, made
/// full against the current folder; "--" ends the options, and any other option is a usage
/// error.
StartupFiles startupFiles(const QStringList& arguments);
