#include "bench/on_screen/timed_program.h"

#include "bench/on_screen/clock.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace trilines::bench {

TimedProgram::TimedProgram(Screen &screen, char **command)
{
    screen.MovePointer(0, 0);
    screen.Settle();
    started_ = Now();
    if (posix_spawnp(&pid_, command[0], nullptr, nullptr, command, environ) != 0)
        throw std::runtime_error(std::string("cannot start ") + command[0]);
    try {
        window_ = WaitForWindow(screen);
    } catch (...) {
        Kill(); // the destructor does not run for an object whose constructor threw
        throw;
    }
}

TimedProgram::~TimedProgram()
{
    if (!exited_)
        Kill();
}

void TimedProgram::Kill()
{
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

long TimedProgram::ResidentKilobytes() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

bool TimedProgram::CloseAndWait(Screen &screen)
{
    screen.Close(window_.id);
    const long long deadline = Now() + TimeoutNs;
    while (Now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        usleep(10'000);
    }
    return false;
}

// Waits until the program's window is on the screen and returns it, noting the times of the
// first and the latest change inside it. The window manager may list the window only after the
// program has drawn into it, so the changes are kept until the window is known.
Shown TimedProgram::WaitForWindow(Screen &screen)
{
    const long long deadline = started_ + TimeoutNs;
    std::vector<std::pair<long long, Rect>> history;
    for (;;) {
        if (Now() > deadline)
            throw std::runtime_error("the program's window never showed");
        if (auto changed = screen.WaitForDamage(std::min(deadline, Now() + 20'000'000LL))) {
            for (const Rect &part : *changed)
                history.emplace_back(Now(), part);
        }
        auto window = screen.ClientOf(pid_);
        if (!window)
            continue;
        const Rect rect = screen.ClientRect(*window);
        firstPixels_ = 0;
        for (const auto &[seen, part] : history) {
            if (part.Meets(rect)) {
                if (!firstPixels_)
                    firstPixels_ = seen;
                latestPixels_ = seen;
            }
        }
        if (firstPixels_)
            return { *window, rect };
    }
}

} // namespace trilines::bench
