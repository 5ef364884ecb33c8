#pragma once

/// Makes the calling thread one of the program's background threads: named `name` (at most
/// 15 characters), so that tools that list threads tell them apart, and put a little behind
/// the others, so that when the processors are all busy the window's thread still gets one
/// at once and the window does not stutter while the background work goes on. Either part
/// does nothing where it cannot be done.
void becomeBackgroundThread(const char* name);
