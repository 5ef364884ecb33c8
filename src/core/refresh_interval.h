#pragma once

/// About one refresh of the screen: how often a run's progress is painted, and the longest a
/// long step keeps the window from its events.
inline constexpr int kEventIntervalMs = 16;
