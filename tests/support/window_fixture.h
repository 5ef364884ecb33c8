#pragma once

#include "scripted_dialogs.h"

#include "app/form1.h"
#include "core/launcher.h"
#include "platform/native_file_system.h"
#include "core/random_source.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <memory>

/// Records what the program hands to the desktop.
class RecordingLauncher final : public Launcher
{
public:
    void openAddress(const QString& address) override { addresses.append(address); }
    void openFolder(const QString& path) override { folders.append(path); }
    QStringList addresses;
    QStringList folders;
};

/// Always draws the same number.
class FixedRandom final : public RandomSource
{
public:
    double next() override { return value; }
    double value = 0.5;
};

/// A main window on real files: its program folder is a fresh temporary folder, its boxes
/// are scripted, and the settings store is the test's own.
class WindowFixture
{
public:
    WindowFixture();

    /// Builds the window (without running start-up) on `fileSystem`, or on the real one.
    Form1& create(FileSystem* fileSystem = nullptr);
    Form1& window() { return *m_window; }
    /// Clicks "Start Copying" and returns once the run it starts is over and its closing
    /// message was shown; false when that took longer than `timeoutMs`.
    bool copyAndWait(int timeoutMs = 120'000);
    QString programFolder() const { return m_programFolder.path(); }

    NativeFileSystem nativeFileSystem;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    FixedRandom random;
    QString homePage = QStringLiteral("https://tressaline.example/");
    int endProgramCalls = 0;
    /// The clock the window times its runs on; empty keeps the real one.
    std::function<qint64()> clock;
    /// The bus connection the window tells the desktop on; empty is the session bus.
    QString desktopBus;

private:
    QTemporaryDir m_programFolder;
    std::unique_ptr<Form1> m_window;
};

/// Empties the settings store the tests share.
void clearSettings();

/// The folder the settings store lives under (what QSettings::setPath was given).
QString settingsFolder();

/// The stored text of a setting, or "absent".
QString stored(const QString& key);
