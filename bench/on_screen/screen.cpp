/*
 * Watches, reads and drives an X screen over a single connection. The constructor subscribes to
 * damage on the root window and, where it can, attaches a shared segment as large as the screen,
 * which later captures reuse. Damage reports are used up by whoever waits for them, so changes
 * swallowed while settling are not seen by a later wait. Input calls only send their requests;
 * their effect is found by waiting for damage and grabbing pixels.
 */
#include "bench/on_screen/screen.h"

#include "bench/on_screen/clock.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <stdexcept>

namespace trilines::bench {

Screen::Screen()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        throw std::runtime_error("no X display");
    root_ = DefaultRootWindow(display_);
    int error = 0;
    // The extension's events are numbered from this base, so WaitForDamage adds XDamageNotify to
    // it to recognise them.
    if (!XDamageQueryExtension(display_, &damageEvent_, &error))
        throw std::runtime_error("the X server has no Damage extension");
    int major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &error, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    // Damage on the root reports every change on the screen, whoever draws it.
    damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
    parts_ = XFixesCreateRegion(display_, nullptr, 0);
    if (XShmQueryExtension(display_)) {
        // Four bytes for each pixel of the whole screen, so a rectangle within it fits: 1920 by
        // 1080 needs 8,294,400 bytes.
        const size_t bytes = size_t(DisplayWidth(display_, DefaultScreen(display_)))
                * size_t(DisplayHeight(display_, DefaultScreen(display_))) * 4;
        shared_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shared_.shmid >= 0) {
            void *address = shmat(shared_.shmid, nullptr, 0);
            // shmat reports failure as -1. It becomes null here because a null shmaddr means "no
            // shared memory" to Grab and the destructor.
            shared_.shmaddr = address == reinterpret_cast<void *>(-1)
                    ? nullptr
                    : static_cast<char *>(address);
            shared_.readOnly = False;
            if (shared_.shmaddr && !XShmAttach(display_, &shared_)) {
                shmdt(shared_.shmaddr);
                shared_.shmaddr = nullptr;
            }
            // The server must have attached before the segment is marked for removal, or it could
            // be asked to attach an id that is already gone.
            XSync(display_, False);
            shmctl(shared_.shmid, IPC_RMID, nullptr); // gone once both sides detach
        }
    }
    XSync(display_, False);
}

Screen::~Screen()
{
    if (shared_.shmaddr) {
        XShmDetach(display_, &shared_);
        // Lets the server drop its side before the local mapping goes.
        XSync(display_, False);
        shmdt(shared_.shmaddr);
    }
    XCloseDisplay(display_);
}

std::optional<std::vector<Rect>> Screen::WaitForDamage(long long deadline)
{
    std::vector<Rect> changed;
    for (;;) {
        // XPending also flushes the requests still buffered, so the server has them before the
        // poll below starts to wait.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damageEvent_ + XDamageNotify) {
                // Moves the gathered damage into parts_ and leaves damage_ empty. With
                // XDamageReportNonEmpty the next event comes only when an empty region fills
                // again, so without this step the reports would stop.
                XDamageSubtract(display_, damage_, None, parts_);
                int count = 0;
                XRectangle bounds;
                XRectangle *rects = XFixesFetchRegionAndBounds(display_, parts_, &count, &bounds);
                for (int i = 0; i < count; ++i)
                    changed.push_back({ rects[i].x, rects[i].y, rects[i].width, rects[i].height });
                if (rects)
                    XFree(rects);
            }
        }
        // Checked before the deadline, so changes already queued are returned even when the time
        // is up.
        if (!changed.empty())
            return changed;
        const long long left = deadline - Now();
        if (left <= 0)
            return std::nullopt;
        pollfd connection{ ConnectionNumber(display_), POLLIN, 0 };
        // Nanoseconds become milliseconds, plus one so that a last fraction does not turn into a
        // busy loop: 2,500,000 ns left gives 3 ms. The cap of a second keeps the value within int;
        // the outer loop waits again if needed.
        poll(&connection, 1, static_cast<int>(std::min(left / 1'000'000 + 1, 1000LL)));
    }
}

std::optional<Window> Screen::ClientOf(pid_t pid)
{
    Atom clients = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    std::vector<Window> windows = WindowList(root_, clients, XA_WINDOW);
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

Rect Screen::ClientRect(Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to the root.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

Picture Screen::Grab(const Rect &r)
{
    XImage *image = nullptr;
    if (shared_.shmaddr) {
        // Only a header over the start of the shared segment: each grab overwrites the last one,
        // which is why the pixels are copied out below.
        image = XShmCreateImage(display_, DefaultVisual(display_, DefaultScreen(display_)),
                                unsigned(DefaultDepth(display_, DefaultScreen(display_))), ZPixmap,
                                shared_.shmaddr, &shared_, unsigned(r.w), unsigned(r.h));
        if (image && !XShmGetImage(display_, root_, image, r.x, r.y, AllPlanes)) {
            // The data belongs to the segment, and XDestroyImage would try to free it. With image
            // null again, the XGetImage path below takes over.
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
        // Rows are stepped by bytes_per_line, as they may be padded. The mask drops the unused top
        // byte, so 0xff102030 and 0x00102030 compare equal as 0x102030.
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

void Screen::Settle()
{
    XSync(display_, False);
    // Each change starts a new wait of 50 ms, so this returns only after that long without damage
    // and goes on for as long as the screen keeps changing.
    while (WaitForDamage(Now() + 50'000'000LL)) { }
}

void Screen::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
    XFlush(display_);
}

void Screen::Click(int x, int y)
{
    // A faked button event carries no position, so the pointer has to be there first.
    MovePointer(x, y);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
}

void Screen::Key(KeySym key, bool press)
{
    // XTest takes keycodes, so the symbol goes through the current keyboard mapping. A full
    // keystroke needs two calls, with press true and then false.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key), press, 0);
    XFlush(display_);
}

void Screen::Close(Window window)
{
    // Asks the program to close its window itself, as a title bar's close button does, so it can
    // shut down in its normal way. With an empty event mask the message goes to the client that
    // created the window.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &message);
    XFlush(display_);
}

std::vector<Window> Screen::WindowList(Window window, Atom property, Atom type)
{
    Atom actual;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::vector<Window> result;
    // The length counts 32-bit units, so at most 4096 entries are read. A missing property comes
    // back with format 0 and yields an empty list.
    if (XGetWindowProperty(display_, window, property, 0, 4096, False, type, &actual, &format,
                           &count, &after, &data)
                == Success
        && data && format == 32) {
        // Xlib returns format 32 data as an array of long, which is 8 bytes an entry on 64-bit
        // Linux, so reading it as uint32_t would be wrong.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        result.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return result;
}

} // namespace trilines::bench
