#pragma once

#include "bench/on_screen/picture.h"
#include "bench/on_screen/rect.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <sys/types.h>

#include <optional>
#include <vector>

namespace trilines::bench {

// A top-level window and its client area on the screen.
struct Shown
{
    Window id = 0;
    Rect rect;
};

// The X server's screen as the timed program's user sees it: its changes, its pixels, and the
// pointer and keys that XTest sends to it.
class Screen
{
public:
    Screen();
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    Display *display() const { return display_; }
    Window root() const { return root_; }

    // Waits until the screen changes or the deadline passes; returns the changed rectangles.
    std::optional<std::vector<Rect>> WaitForDamage(long long deadline);

    // The program's top-level client window once it is mapped, found by its _NET_WM_PID.
    std::optional<Window> ClientOf(pid_t pid);

    Rect ClientRect(Window window);

    // Reads the screen through shared memory where the server offers it: the server then copies
    // the pixels once, instead of sending them through the socket while the program waits.
    Picture Grab(const Rect &r);

    // Waits until the screen has been still for a moment, so that a window that closed just now
    // is not taken for the next one's first pixels.
    void Settle();

    void MovePointer(int x, int y);
    void Click(int x, int y);
    void Key(KeySym key, bool press);
    void Close(Window window);

private:
    std::vector<Window> WindowList(Window window, Atom property, Atom type);

    Display *display_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Damage damage_ = 0;
    XserverRegion parts_ = 0;
    XShmSegmentInfo shared_{};
    bool shmImage_ = false;
};

} // namespace trilines::bench
