#pragma once

#include "copy/copy_session.h"

/// What a copy session needs of a window, for tests that have none: events run as the
/// real window runs them.
CopySession::Window testCopyWindow();
