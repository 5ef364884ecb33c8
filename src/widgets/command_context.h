#pragma once

#include "event_pump.h"
#include "window_pointer.h"

#include "core/services.h"

#include <functional>

struct OpenFileDialogSettings;

/// What every command of the window shares besides the controls it acts on: the services,
/// the open-file dialog's settings, the window's pointer, the way to let events run, and
/// the rebuild of the preview that most commands end with.
struct CommandContext
{
    Services& services;
    OpenFileDialogSettings& openFileDialog;
    WindowPointer& pointer;
    EventPump& events;
    std::function<void()> rebuildPreview;
    /// True while a copy run is under way, from before its first row to its end.
    bool copying = false;
    /// A folder added to the sources (picked, dropped or given at start-up) goes as a tree,
    /// with every sub-folder at every depth.
    bool keepSubFolders = false;

    /// The list gestures (double-click, Delete, the sources' "Clear List") do nothing while
    /// a command shows the busy pointer or a copy run is under way.
    bool listsBusy() const { return copying || pointer.busy(); }
};
