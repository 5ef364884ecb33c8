#pragma once

#include "scripted_dialogs.h"
#include "window_fixture.h"

#include "core/dialogs.h"
#include "widgets/command_context.h"
#include "widgets/list_view.h"

#include <QWidget>

/// What a controller of the window's commands needs, without the window: a plain widget
/// for the pointer, two lists, scripted boxes, and a count of the preview rebuilds asked for.
class CommandFixture
{
public:
    /// On `fileSystem`, or on the real one.
    explicit CommandFixture(FileSystem* fileSystem = nullptr);

    NativeFileSystem nativeFileSystem;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    FixedRandom random;
    Services services;
    OpenFileDialogSettings openFileDialog;
    QWidget window;
    ListView sources{&window};
    ListView destinations{&window};
    WindowPointer pointer{window};
    EventPump events;
    int rebuilds = 0;
    CommandContext context;
};
