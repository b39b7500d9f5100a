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
#include "bench/on_screen/clock.h"
#include "bench/on_screen/mirror.h"
#include "bench/on_screen/picture.h"
#include "bench/on_screen/rect.h"
#include "bench/on_screen/screen.h"
#include "bench/on_screen/timed_program.h"
#include "bench/on_screen/window_waits.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace trilines::bench {

namespace {

constexpr long long CaretWatchNs = 1'300'000'000LL; // longer than a caret's on and off phases

Rect ParseRect(const char *text)
{
    Rect r;
    if (std::sscanf(text, "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) < 2)
        throw std::runtime_error(std::string("not a place: ") + text);
    return r;
}

int MakeReference(const std::string &path, char **command)
{
    Screen screen;
    TimedProgram program(screen, command);
    Shown &window = program.window();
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
    WritePicture(reference, path);
    const long masked = std::count(reference.mask.begin(), reference.mask.end(), 0);
    std::fprintf(stderr, "%s: %dx%d, %ld pixels still changing\n", path.c_str(), reference.w,
                 reference.h, masked);
    return program.CloseAndWait(screen) ? 0 : 1;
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
    const Picture reference = ReadPicture(path);
    Screen screen;
    TimedProgram program(screen, command);
    Shown &window = program.window();
    const Rect whole{ 0, 0, reference.w, reference.h };
    const long long finished =
            WaitForPicture(screen, window, reference, whole, program.latestPixels());
    const long resident = program.ResidentKilobytes();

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

    const bool closed = program.CloseAndWait(screen);
    std::printf("{\"first_pixels_ms\": %.3f, \"startup_ms\": %.3f, \"resident_kB\": %ld, "
                "\"keys_ms\": [%s]}\n",
                Ms(program.firstPixels() - program.started()), Ms(finished - program.started()),
                resident, keys.c_str());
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

} // namespace trilines::bench

int main(int argc, char **argv)
{
    using namespace trilines::bench;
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
