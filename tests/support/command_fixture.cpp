/*
 * Wires the members into services and context; without a given file system, the fixture's own
 * serves.
 */
#include "command_fixture.h"

#include <QDir>

CommandFixture::CommandFixture(FileSystem* fileSystem)
    : services{fileSystem ? *fileSystem : nativeFileSystem, dialogs, launcher, random, QDir::tempPath(),
               QString(), [] {}}
    , context{services, openFileDialog, pointer, events, [this] { ++rebuilds; }}
{}
