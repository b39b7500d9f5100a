#pragma once

#include <QMargins>
#include <QRect>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

namespace trilines::test {

// Enough of an X window manager for windows it never frames: it grants every move and resize,
// maps what asks to be mapped, and sets no frame extents on request (as mutter 48 does), then
// the extents its test tells. Busy, it holds what comes until its test lets it catch up.
class TinyWindowManager
{
public:
    // On the display of DISPLAY; managing only where no other window manager runs there.
    TinyWindowManager();
    ~TinyWindowManager();

    bool Managing() const { return managing_; }
    // Whether a window has asked for its frame extents.
    bool ExtentsRequested() const { return extentsRequested_; }
    std::optional<QRect> MappedAt() const { return mappedAt_; }

    // Busy, it only reads what comes, and never handles a request for the frame extents.
    void Hold() { holding_ = true; }
    // Handles, or holds, what has come.
    void Pump();
    int HeldCount(quint8 type) const;
    // Catches up on what it holds, in order, up to and with the first event of `type`.
    void HandleHeldThrough(quint8 type);
    // Catches up on everything it holds, and holds nothing more.
    void Release();

    // Returns once the server has set them, so that the window reads them when it next asks.
    void SetFrameExtents(xcb_window_t window, QMargins extents);
    QRect Geometry(xcb_window_t window);

private:
    using EventPointer = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

    xcb_atom_t Atom(const char *name);
    // The type of the event handled.
    quint8 HandleFirstHeld();
    void Handle(const xcb_generic_event_t *event);

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t extentsRequest_ = XCB_ATOM_NONE;
    bool managing_ = false;
    bool extentsRequested_ = false;
    std::optional<QRect> mappedAt_;
    bool holding_ = false;
    std::deque<EventPointer> held_;
};

} // namespace trilines::test
