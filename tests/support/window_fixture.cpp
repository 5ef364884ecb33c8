/*
 * Builds a main window from scripted or real services and drives a copy through its button;
 * create() must come before copyAndWait(), which dereferences the window. Free helpers clear,
 * locate and read the settings store.
 */
#include "window_fixture.h"

#include "core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTest>

WindowFixture::WindowFixture() = default;

Form1& WindowFixture::create(FileSystem* fileSystem)
{
    Services services{fileSystem ? *fileSystem : nativeFileSystem, dialogs, launcher, random,
                      m_programFolder.path(), homePage, [this] { ++endProgramCalls; }};
    if (clock)
        services.clock = clock;
    services.desktopBus = desktopBus;
    m_window = std::make_unique<Form1>(std::move(services));
    return *m_window;
}

bool WindowFixture::copyAndWait(int timeoutMs)
{
    m_window->startCopyingButton->click();
    // qWaitFor keeps processing events, so the run can progress meanwhile; if none is running,
    // this returns true at once.
    return QTest::qWaitFor([this] { return !m_window->copyRunning(); }, timeoutMs);
}

void clearSettings()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quarnwell"),
              QStringLiteral("Tressaline Software"))
        .clear();
}

QString settingsFolder()
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Quarnwell"), QStringLiteral("Tressaline Software"));
    QDir folder = QFileInfo(store.fileName()).dir();
    // For a store at base/org/app.conf, dir() gives base/org and this step leaves base.
    folder.cdUp();
    return folder.path();
}

QString stored(const QString& key)
{
    return Settings::read(key, QStringLiteral("absent"));
}
