#pragma once

/// Puts the calling thread a little behind the program's other threads, so that when the
/// processors are all busy the window's thread still gets one at once and the window does
/// not stutter while the background work goes on. Does nothing where that cannot be done.
void lowerThreadPriority();
