#pragma once

/// True when standard error is a terminal.
bool errorIsTerminal();
/// The width of the terminal standard error goes to, in columns; 0 when it is not known.
int errorTerminalWidth();
