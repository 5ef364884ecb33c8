#pragma once

/// About one refresh of the screen: how often a long step lets events run.
inline constexpr int kEventIntervalMs = 16;

/// Runs the pending events of the calling thread's event loop, waiting up to `milliseconds`
/// for one when none is pending, so that a long step keeps a window (or a terminal's
/// progress line) alive without spinning.
void waitForEvents(int milliseconds = kEventIntervalMs);
