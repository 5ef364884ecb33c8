#pragma once

#include <QString>

#include <chrono>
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
    /// Milliseconds on a clock that never goes back; how long a run took is measured on it.
    std::function<qint64()> clock = [] {
        using namespace std::chrono;
        return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
    /// The bus connection, by name, the desktop hears of long runs on; empty: the session bus.
    QString desktopBus = {};
};
