#pragma once

#include <QString>

#include <functional>

class Dialogs;
class FileSystem;
class Launcher;
class RandomSource;

/// What the main window needs from the world outside it; tests hand in their own.
struct Services
{
    FileSystem& fileSystem;
    Dialogs& dialogs;
    Launcher& launcher;
    RandomSource& random;
    /// The folder that holds the program and the files shipped with it.
    QString programFolder;
    /// Opened in one start out of a hundred; empty opens nothing.
    QString homePage;
    /// Ends the program at once, from inside a running command.
    std::function<void()> endProgram;
};
