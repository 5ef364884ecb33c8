#pragma once

/// Lets the window's events run from inside a long command, and knows whether a command is
/// doing so: a close that arrives then must end the program from inside that command.
class EventPump
{
public:
    /// Runs the pending events once.
    void letEventsRun();
    /// True while a command lets events run.
    bool running() const { return m_running > 0; }

private:
    int m_running = 0;
};
