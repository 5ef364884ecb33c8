#pragma once

#include "copy/copy_session.h"
#include "copy/overwrite_choice.h"

/// What a copy session needs of a window, for tests that have none: events run as the
/// real window runs them.
CopySession::Window testCopyWindow();

/// The window's first two choices: replace every existing target, or keep every one.
inline OverwriteChoice replacing(bool replace)
{
    return replace ? OverwriteChoice::ReplaceEvery : OverwriteChoice::KeepEvery;
}
