#pragma once

/// Lets the process hold open as many files as the system allows it rather than the usual
/// default of 1,024, for runs that copy into thousands of folders. Call once at start.
void raiseOpenFileLimit();

/// How many files the process may hold open at once now.
int openFileLimit();
