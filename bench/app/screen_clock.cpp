// Times a program from outside, on the X server's screen: starts it, watches the screen through
// the Damage extension and compares what the window shows with a picture of its finished state.
//
//   screen_clock reference FILE -- PROGRAM [ARGS...]
//       starts the program, waits until its window has stopped changing and writes the client
//       area to FILE, masking the pixels that still change (a blinking caret), then closes it.
//   screen_clock run FILE [--focus X,Y --watch X,Y,W,H --keys N] [--diagram X,Y,W,H --covers N]
//                -- PROGRAM [ARGS...]
//       starts the program and prints one line of JSON: milliseconds from the exec to the first
//       pixels of the window and to the first frame equal to FILE, the resident memory then;
//       with --keys, clicks at the focus point and sends N Up and Down keys by XTest, each timed
//       to the first changed pixels in the watched rectangle; with --covers, covers and uncovers
//       the diagram N times and resizes the window, each time waiting for the diagram to show
//       again. Places are in the client area's coordinates.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr long long TimeoutNs = 60'000'000'000LL; // room for a run under valgrind
// No change for this long counts as settled; shorter than the half period of a blinking caret.
constexpr long long QuietNs = 300'000'000LL;
// Long enough between the frames of a start-up, short against the whole of it.
constexpr long long StillNs = 50'000'000LL;
constexpr long long CaretWatchNs = 1'300'000'000LL; // longer than a caret's on and off phases

long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool Meets(const Rect &o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    Rect Shifted(int dx, int dy) const { return { x + dx, y + dy, w, h }; }
};

Rect ParseRect(const char *text)
{
    Rect r;
    if (std::sscanf(text, "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) < 2)
        throw std::runtime_error(std::string("not a place: ") + text);
    return r;
}

// Pixels as 0x00RRGGBB, row after row.
struct Picture
{
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask; // 1 where the pixel counts
};

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

class Screen
{
public:
    Screen()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_)
            throw std::runtime_error("no X display");
        root_ = DefaultRootWindow(display_);
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error))
            throw std::runtime_error("the X server has no Damage extension");
        int major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &error, &error, &major, &minor))
            throw std::runtime_error("the X server has no XTest extension");
        // Damage on the root reports every change on the screen, whoever draws it.
        damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
        parts_ = XFixesCreateRegion(display_, nullptr, 0);
        if (XShmQueryExtension(display_)) {
            const size_t bytes = size_t(DisplayWidth(display_, DefaultScreen(display_)))
                    * size_t(DisplayHeight(display_, DefaultScreen(display_))) * 4;
            shared_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
            if (shared_.shmid >= 0) {
                void *address = shmat(shared_.shmid, nullptr, 0);
                shared_.shmaddr = address == reinterpret_cast<void *>(-1)
                        ? nullptr
                        : static_cast<char *>(address);
                shared_.readOnly = False;
                if (shared_.shmaddr && !XShmAttach(display_, &shared_)) {
                    shmdt(shared_.shmaddr);
                    shared_.shmaddr = nullptr;
                }
                XSync(display_, False);
                shmctl(shared_.shmid, IPC_RMID, nullptr); // gone once both sides detach
            }
        }
        XSync(display_, False);
    }
    ~Screen()
    {
        if (shared_.shmaddr) {
            XShmDetach(display_, &shared_);
            XSync(display_, False);
            shmdt(shared_.shmaddr);
        }
        XCloseDisplay(display_);
    }

    Display *display() const { return display_; }
    Window root() const { return root_; }

    // Waits until the screen changes or the deadline passes; returns the changed rectangles.
    std::optional<std::vector<Rect>> WaitForDamage(long long deadline)
    {
        std::vector<Rect> changed;
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageEvent_ + XDamageNotify) {
                    XDamageSubtract(display_, damage_, None, parts_);
                    int count = 0;
                    XRectangle bounds;
                    XRectangle *rects =
                            XFixesFetchRegionAndBounds(display_, parts_, &count, &bounds);
                    for (int i = 0; i < count; ++i)
                        changed.push_back(
                                { rects[i].x, rects[i].y, rects[i].width, rects[i].height });
                    if (rects)
                        XFree(rects);
                }
            }
            if (!changed.empty())
                return changed;
            const long long left = deadline - Now();
            if (left <= 0)
                return std::nullopt;
            pollfd connection{ ConnectionNumber(display_), POLLIN, 0 };
            poll(&connection, 1, static_cast<int>(std::min(left / 1'000'000 + 1, 1000LL)));
        }
    }

    // The program's top-level client window once it is mapped, found by its _NET_WM_PID.
    std::optional<Window> ClientOf(pid_t pid)
    {
        Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST", False);
        Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        std::vector<Window> windows = WindowList(root_, clients);
        for (Window window : windows) {
            std::vector<Window> value = WindowList(window, pidAtom, XA_CARDINAL);
            XWindowAttributes attributes;
            if (!value.empty() && static_cast<pid_t>(value[0]) == pid
                && XGetWindowAttributes(display_, window, &attributes)
                && attributes.map_state == IsViewable)
                return window;
        }
        return std::nullopt;
    }

    Rect ClientRect(Window window)
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, window, &attributes);
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
        return { x, y, attributes.width, attributes.height };
    }

    // Reads the screen through shared memory where the server offers it: the server then copies
    // the pixels once, instead of sending them through the socket while the program waits.
    Picture Grab(const Rect &r)
    {
        XImage *image = nullptr;
        if (shared_.shmaddr) {
            image = XShmCreateImage(display_, DefaultVisual(display_, DefaultScreen(display_)),
                                    unsigned(DefaultDepth(display_, DefaultScreen(display_))),
                                    ZPixmap, shared_.shmaddr, &shared_, unsigned(r.w),
                                    unsigned(r.h));
            if (image && !XShmGetImage(display_, root_, image, r.x, r.y, AllPlanes)) {
                image->data = nullptr;
                XDestroyImage(image);
                image = nullptr;
            }
        }
        if (!image) {
            image = XGetImage(display_, root_, r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
        } else {
            shmImage_ = true;
        }
        if (!image)
            throw std::runtime_error("cannot read the screen");
        Picture picture{ r.w, r.h, std::vector<uint32_t>(size_t(r.w) * r.h), {} };
        for (int y = 0; y < r.h; ++y) {
            if (image->bits_per_pixel == 32) {
                const auto *row =
                        reinterpret_cast<const uint32_t *>(image->data + y * image->bytes_per_line);
                for (int x = 0; x < r.w; ++x)
                    picture.pixels[size_t(y) * r.w + x] = row[x] & 0xffffff;
            } else {
                for (int x = 0; x < r.w; ++x)
                    picture.pixels[size_t(y) * r.w + x] = XGetPixel(image, x, y) & 0xffffff;
            }
        }
        if (shmImage_)
            image->data = nullptr; // the shared segment stays
        shmImage_ = false;
        XDestroyImage(image);
        return picture;
    }

    // Waits until the screen has been still for a moment, so that a window that closed just now
    // is not taken for the next one's first pixels.
    void Settle()
    {
        XSync(display_, False);
        while (WaitForDamage(Now() + 50'000'000LL)) { }
    }

    void MovePointer(int x, int y)
    {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
        XFlush(display_);
    }

    void Click(int x, int y)
    {
        MovePointer(x, y);
        XTestFakeButtonEvent(display_, 1, True, 0);
        XTestFakeButtonEvent(display_, 1, False, 0);
        XFlush(display_);
    }

    void Key(KeySym key, bool press)
    {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), press, 0);
        XFlush(display_);
    }

    void Close(Window window)
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        message.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &message);
        XFlush(display_);
    }

private:
    std::vector<Window> WindowList(Window window, Atom property, Atom type = XA_WINDOW)
    {
        Atom actual;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::vector<Window> result;
        if (XGetWindowProperty(display_, window, property, 0, 4096, False, type, &actual, &format,
                               &count, &after, &data)
                    == Success
            && data && format == 32) {
            const auto *values = reinterpret_cast<const unsigned long *>(data);
            result.assign(values, values + count);
        }
        if (data)
            XFree(data);
        return result;
    }

    Display *display_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Damage damage_ = 0;
    XserverRegion parts_ = 0;
    XShmSegmentInfo shared_{};
    bool shmImage_ = false;
};

// What part of the window shows, kept up to date from the changed rectangles alone (reading the
// whole window after every change would lag behind the program), and how many of its pixels
// still differ from the expected picture where its mask counts.
class Mirror
{
public:
    Mirror(const Picture &expected, const Rect &area) : expected_(expected), area_(area) { }

    // Reads the whole area again, for a window that appeared, moved or changed its size.
    void Reset(Screen &screen, const Rect &client)
    {
        client_ = client;
        mismatches_ = 0;
        if (client.w != expected_.w || client.h != expected_.h) {
            mismatches_ = -1;
            return;
        }
        const Picture shot = screen.Grab(area_.Shifted(client.x, client.y));
        shown_ = shot.pixels;
        for (int y = 0; y < area_.h; ++y) {
            for (int x = 0; x < area_.w; ++x)
                mismatches_ += Differs(x, y, shown_[size_t(y) * area_.w + x]);
        }
    }

    void Update(Screen &screen, const Rect &client, const std::vector<Rect> &changed)
    {
        if (client.x != client_.x || client.y != client_.y || client.w != client_.w
            || client.h != client_.h || mismatches_ < 0) {
            Reset(screen, client);
            return;
        }
        // One read of the box around every changed part within the area: a read per part would
        // take a round trip each, and a frame can change hundreds of small parts.
        int left = area_.x + area_.w, top = area_.y + area_.h, right = area_.x, bottom = area_.y;
        for (const Rect &part : changed) {
            left = std::min(left, std::max(part.x - client.x, area_.x));
            top = std::min(top, std::max(part.y - client.y, area_.y));
            right = std::max(right, std::min(part.x + part.w - client.x, area_.x + area_.w));
            bottom = std::max(bottom, std::min(part.y + part.h - client.y, area_.y + area_.h));
        }
        if (left >= right || top >= bottom)
            return;
        const Picture shot =
                screen.Grab({ client.x + left, client.y + top, right - left, bottom - top });
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                uint32_t &pixel = shown_[size_t(y - area_.y) * area_.w + (x - area_.x)];
                const uint32_t now = shot.pixels[size_t(y - top) * shot.w + (x - left)];
                mismatches_ += Differs(x - area_.x, y - area_.y, now)
                        - Differs(x - area_.x, y - area_.y, pixel);
                pixel = now;
            }
        }
    }

    bool Matches() const { return mismatches_ == 0; }

private:
    int Differs(int x, int y, uint32_t pixel) const
    {
        const size_t i = size_t(y + area_.y) * expected_.w + (x + area_.x);
        return expected_.mask.empty() || expected_.mask[i] ? pixel != expected_.pixels[i] : 0;
    }

    const Picture &expected_;
    Rect area_;
    Rect client_;
    std::vector<uint32_t> shown_;
    long mismatches_ = -1;
};

void Write(const Picture &picture, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << picture.w << ' ' << picture.h << '\n';
    out.write(reinterpret_cast<const char *>(picture.pixels.data()),
              std::streamsize(picture.pixels.size() * 4));
    out.write(reinterpret_cast<const char *>(picture.mask.data()),
              std::streamsize(picture.mask.size()));
}

Picture Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    Picture picture;
    in >> picture.w >> picture.h;
    in.get();
    picture.pixels.resize(size_t(picture.w) * picture.h);
    picture.mask.resize(picture.pixels.size());
    in.read(reinterpret_cast<char *>(picture.pixels.data()),
            std::streamsize(picture.pixels.size() * 4));
    in.read(reinterpret_cast<char *>(picture.mask.data()), std::streamsize(picture.mask.size()));
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return picture;
}

class Program
{
public:
    explicit Program(char **command)
    {
        started_ = Now();
        if (posix_spawnp(&pid_, command[0], nullptr, nullptr, command, environ) != 0)
            throw std::runtime_error(std::string("cannot start ") + command[0]);
    }
    ~Program()
    {
        if (!exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }
    long long started() const { return started_; }

    // Asks the window to close and waits for the process to end; true when it ended by itself.
    bool CloseAndWait(Screen &screen, Window window)
    {
        screen.Close(window);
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

private:
    pid_t pid_ = 0;
    long long started_ = 0;
    bool exited_ = false;
};

struct Shown
{
    Window id = 0;
    Rect rect;
};

// Waits until the program's window is on the screen and returns it with the times of the first
// and the latest change inside it. The window manager may list the window only after the
// program has drawn into it, so the changes are kept until the window is known.
Shown WaitForWindow(Screen &screen, const Program &program, long long *firstPixels,
                    long long *latestPixels)
{
    const long long deadline = program.started() + TimeoutNs;
    std::vector<std::pair<long long, Rect>> history;
    for (;;) {
        if (Now() > deadline)
            throw std::runtime_error("the program's window never showed");
        if (auto changed = screen.WaitForDamage(std::min(deadline, Now() + 20'000'000LL))) {
            for (const Rect &part : *changed)
                history.emplace_back(Now(), part);
        }
        auto window = screen.ClientOf(program.pid());
        if (!window)
            continue;
        const Rect rect = screen.ClientRect(*window);
        *firstPixels = 0;
        for (const auto &[seen, part] : history) {
            if (part.Meets(rect)) {
                if (!*firstPixels)
                    *firstPixels = seen;
                *latestPixels = seen;
            }
        }
        if (*firstPixels)
            return { *window, rect };
    }
}

// Waits until nothing changes within `area` (client coordinates) for QuietNs.
void WaitUntilQuiet(Screen &screen, Shown &window, const Rect &area)
{
    const long long deadline = Now() + TimeoutNs;
    long long quietSince = Now();
    while (Now() - quietSince < QuietNs) {
        if (Now() > deadline)
            throw std::runtime_error("the window never stopped changing");
        auto changed = screen.WaitForDamage(quietSince + QuietNs);
        if (!changed)
            continue;
        window.rect = screen.ClientRect(window.id);
        for (const Rect &part : *changed) {
            if (part.Meets(area.Shifted(window.rect.x, window.rect.y)))
                quietSince = Now();
        }
    }
}

// Waits until the window has shown `expected` within `area` for a moment and returns when it
// first showed it: the time of the change that completed the picture (`lastChange` for a
// picture complete already). Later changes that leave the counted pixels as they are, such as a
// caret that appears when the window manager activates the window, do not move it. Each change
// is read as it comes, but only once the window is on screen.
long long WaitForPicture(Screen &screen, Shown &window, const Picture &expected, const Rect &area,
                         long long lastChange = 0)
{
    Mirror mirror(expected, area);
    mirror.Reset(screen, window.rect);
    long long shownSince = mirror.Matches() ? (lastChange ? lastChange : Now()) : 0;
    const long long deadline = Now() + TimeoutNs;
    for (;;) {
        auto changed = screen.WaitForDamage(std::min(deadline, Now() + StillNs));
        if (!changed) {
            if (shownSince)
                return shownSince;
            if (Now() > deadline)
                throw std::runtime_error("the window never showed the expected picture");
            continue;
        }
        const long long seen = Now();
        window.rect = screen.ClientRect(window.id);
        mirror.Update(screen, window.rect, *changed);
        if (!mirror.Matches())
            shownSince = 0;
        else if (!shownSince)
            shownSince = seen;
    }
}

int MakeReference(const std::string &path, char **command)
{
    Screen screen;
    screen.MovePointer(0, 0);
    screen.Settle();
    Program program(command);
    long long first = 0, latest = 0;
    Shown window = WaitForWindow(screen, program, &first, &latest);
    const Rect whole{ 0, 0, window.rect.w, window.rect.h };
    WaitUntilQuiet(screen, window, whole);
    Picture reference = screen.Grab(window.rect);
    reference.mask.assign(reference.pixels.size(), 1);
    const long long end = Now() + CaretWatchNs;
    while (Now() < end) {
        if (!screen.WaitForDamage(end))
            break;
        window.rect = screen.ClientRect(window.id);
        const Picture shot = screen.Grab(window.rect);
        if (shot.w != reference.w || shot.h != reference.h)
            throw std::runtime_error("the window changed its size while settling");
        for (size_t i = 0; i < shot.pixels.size(); ++i) {
            if (shot.pixels[i] != reference.pixels[i])
                reference.mask[i] = 0;
        }
    }
    Write(reference, path);
    const long masked = std::count(reference.mask.begin(), reference.mask.end(), 0);
    std::fprintf(stderr, "%s: %dx%d, %ld pixels still changing\n", path.c_str(), reference.w,
                 reference.h, masked);
    return program.CloseAndWait(screen, window.id) ? 0 : 1;
}

struct RunSettings
{
    std::optional<Rect> focus, watch, diagram;
    int keys = 0, covers = 0;
};

double Ms(long long ns)
{
    return ns / 1e6;
}

int Run(const std::string &path, const RunSettings &settings, char **command)
{
    const Picture reference = Read(path);
    Screen screen;
    screen.MovePointer(0, 0);
    screen.Settle();
    Program program(command);
    long long firstPixels = 0, latestPixels = 0;
    Shown window = WaitForWindow(screen, program, &firstPixels, &latestPixels);
    const Rect whole{ 0, 0, reference.w, reference.h };
    const long long finished = WaitForPicture(screen, window, reference, whole, latestPixels);
    const long resident = ResidentKilobytes(program.pid());

    std::string keys;
    if (settings.keys > 0 && settings.focus && settings.watch) {
        const Rect watch = *settings.watch;
        screen.Click(window.rect.x + settings.focus->x, window.rect.y + settings.focus->y);
        WaitUntilQuiet(screen, window, watch);
        for (int k = 0; k < settings.keys; ++k) {
            // The watched area as it is now, as the picture to move away from.
            Picture before = screen.Grab(window.rect);
            before.mask.clear();
            Mirror unchanged(before, watch);
            unchanged.Reset(screen, window.rect);
            const KeySym key = k % 2 ? XK_Down : XK_Up;
            const long long sent = Now();
            screen.Key(key, true);
            long long changedAt = 0;
            while (!changedAt) {
                auto changed = screen.WaitForDamage(sent + TimeoutNs);
                if (!changed)
                    throw std::runtime_error("a key step never changed the watched pixels");
                const long long seen = Now();
                unchanged.Update(screen, window.rect, *changed);
                if (!unchanged.Matches())
                    changedAt = seen;
            }
            screen.Key(key, false);
            keys += (keys.empty() ? "" : ", ") + std::to_string(Ms(changedAt - sent));
            WaitUntilQuiet(screen, window, watch);
        }
    }

    if (settings.covers > 0 && settings.diagram) {
        const Rect diagram = *settings.diagram;
        Display *display = screen.display();
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
        for (int c = 0; c < settings.covers; ++c) {
            const Rect at = diagram.Shifted(window.rect.x, window.rect.y);
            Window cover =
                    XCreateWindow(display, screen.root(), at.x, at.y, unsigned(at.w),
                                  unsigned(at.h), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel, &attributes);
            XMapRaised(display, cover);
            XSync(display, False);
            WaitUntilQuiet(screen, window, diagram);
            XDestroyWindow(display, cover);
            XSync(display, False);
            WaitForPicture(screen, window, reference, diagram);
        }
        // Smaller and back: the window lays itself out and repaints at each size.
        XResizeWindow(display, window.id, unsigned(reference.w - 60), unsigned(reference.h - 40));
        XSync(display, False);
        WaitUntilQuiet(screen, window, diagram);
        XResizeWindow(display, window.id, unsigned(reference.w), unsigned(reference.h));
        XSync(display, False);
        WaitForPicture(screen, window, reference, diagram);
        WaitUntilQuiet(screen, window, diagram);
    }

    const bool closed = program.CloseAndWait(screen, window.id);
    std::printf("{\"first_pixels_ms\": %.3f, \"startup_ms\": %.3f, \"resident_kB\": %ld, "
                "\"keys_ms\": [%s]}\n",
                Ms(firstPixels - program.started()), Ms(finished - program.started()), resident,
                keys.c_str());
    return closed ? 0 : 1;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: screen_clock reference FILE -- PROGRAM [ARGS...]\n"
                 "       screen_clock run FILE [--focus X,Y --watch X,Y,W,H --keys N]"
                 " [--diagram X,Y,W,H --covers N] -- PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return Usage();
    const std::string mode = argv[1], path = argv[2];
    RunSettings settings;
    int i = 3;
    for (; i + 1 < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        const std::string option = argv[i];
        if (option == "--focus")
            settings.focus = ParseRect(argv[i + 1]);
        else if (option == "--watch")
            settings.watch = ParseRect(argv[i + 1]);
        else if (option == "--diagram")
            settings.diagram = ParseRect(argv[i + 1]);
        else if (option == "--keys")
            settings.keys = std::atoi(argv[i + 1]);
        else if (option == "--covers")
            settings.covers = std::atoi(argv[i + 1]);
        else
            return Usage();
    }
    if (i + 1 >= argc || std::strcmp(argv[i], "--") != 0)
        return Usage();
    try {
        if (mode == "reference")
            return MakeReference(path, argv + i + 1);
        if (mode == "run")
            return Run(path, settings, argv + i + 1);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "screen_clock: %s\n", error.what());
        return 1;
    }
    return Usage();
}
