#pragma once

#include "bench/on_screen/screen.h"

#include <sys/types.h>

namespace trilines::bench {

// The program being timed; killed if it still runs when this goes.
class TimedProgram
{
public:
    // The start-up both commands share: starts the program on a still screen, with the pointer in
    // the screen's top left corner, and returns once the program's window is on the screen.
    TimedProgram(Screen &screen, char **command);
    ~TimedProgram();
    TimedProgram(const TimedProgram &) = delete;
    TimedProgram &operator=(const TimedProgram &) = delete;

    Shown &window() { return window_; }
    long long started() const { return started_; }
    // When the window first changed, and last changed before it was found.
    long long firstPixels() const { return firstPixels_; }
    long long latestPixels() const { return latestPixels_; }

    long ResidentKilobytes() const;

    // Asks the window to close and waits for the process to end; true when it ended by itself.
    bool CloseAndWait(Screen &screen);

private:
    Shown WaitForWindow(Screen &screen);
    void Kill();

    pid_t pid_ = 0;
    long long started_ = 0;
    bool exited_ = false;
    Shown window_;
    long long firstPixels_ = 0, latestPixels_ = 0;
};

} // namespace trilines::bench
