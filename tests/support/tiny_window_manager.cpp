/*
 * Plays the window manager for tests, as an X client with a connection of its own. The constructor
 * claims the root window's redirected requests, and Pump passes each event that has arrived to
 * Handle or, while holding, to the queue held_. HandleHeldThrough and Release work that queue off
 * later, oldest first. Nothing runs in the background: requests wait until the test calls one of
 * these, and each of them flushes at its end so that the answers reach the server.
 */
#include "tests/support/tiny_window_manager.h"

#include <algorithm>
#include <cstring>

namespace trilines::test {

namespace {

// xcb allocates replies and errors with malloc and leaves them to the caller, hence free as the
// deleter.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

TinyWindowManager::TinyWindowManager() : connection_(xcb_connect(nullptr, nullptr))
{
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // The server lets only one client at a time select substructure redirection on a window, so
    // this request fails where a window manager already runs.
    const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request waits for the server's verdict, so managing_ is settled when the
    // constructor ends; no error means success.
    ReplyPointer<xcb_generic_error_t> error(
            xcb_request_check(connection_,
                              xcb_change_window_attributes_checked(connection_, root_,
                                                                   XCB_CW_EVENT_MASK, &mask)),
            &std::free);
    managing_ = !error;
    frameExtents_ = Atom("_NET_FRAME_EXTENTS");
    extentsRequest_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
}

TinyWindowManager::~TinyWindowManager()
{
    // Closing the connection also gives up the redirection. Events still held are plain malloc
    // memory and are freed after this with held_.
    xcb_disconnect(connection_);
}

void TinyWindowManager::Pump()
{
    // Polling never waits; it gives null once nothing more has arrived. Each event is ours to
    // free, either below or through held_.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
        if (holding_) {
            held_.emplace_back(event, &std::free);
            continue;
        }
        Handle(event);
        std::free(event);
    }
    xcb_flush(connection_);
}

int TinyWindowManager::HeldCount(quint8 type) const
{
    return int(std::count_if(held_.begin(), held_.end(), [type](const EventPointer &event) {
        // The top bit marks an event sent by another client: a client message, type 33, then
        // arrives as 161. Masking makes both compare equal.
        return (event->response_type & ~0x80) == type;
    }));
}

void TinyWindowManager::HandleHeldThrough(quint8 type)
{
    // The matching event is handled as well before the loop ends; if none matches, the queue is
    // emptied. holding_ stays as it is, so later events still queue up.
    while (!held_.empty() && HandleFirstHeld() != type) { }
    xcb_flush(connection_);
}

void TinyWindowManager::Release()
{
    // The queue is emptied in this same call, so events read by a later Pump cannot overtake the
    // held ones.
    holding_ = false;
    while (!held_.empty())
        HandleFirstHeld();
    xcb_flush(connection_);
}

void TinyWindowManager::SetFrameExtents(xcb_window_t window, QMargins extents)
{
    // The property's order is left, right, top, bottom, which differs from that of QMargins'
    // constructor.
    const quint32 values[] = { quint32(extents.left()), quint32(extents.right()),
                               quint32(extents.top()), quint32(extents.bottom()) };
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, frameExtents_,
                        XCB_ATOM_CARDINAL, 32, 4, values);
    // The server works through a connection's requests in order, so the reply to this unrelated
    // question shows that the property is set. The reply itself is of no use.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

QRect TinyWindowManager::Geometry(xcb_window_t window)
{
    ReplyPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
    // No reply comes for a window that no longer exists; the result is then a null rectangle.
    return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height) : QRect();
}

xcb_atom_t TinyWindowManager::Atom(const char *name)
{
    ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_,
                                  xcb_intern_atom(connection_, false, std::strlen(name), name),
                                  nullptr),
            &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

quint8 TinyWindowManager::HandleFirstHeld()
{
    // Needs a held event. It is taken out of the queue first and freed when this function returns.
    const EventPointer event = std::move(held_.front());
    held_.pop_front();
    const quint8 type = event->response_type & ~0x80;
    // Client messages are dropped here, so a held request for the frame extents gets no answer and
    // leaves extentsRequested_ alone. The type is still returned, so HandleHeldThrough can stop at
    // one.
    if (type != XCB_CLIENT_MESSAGE)
        Handle(event.get());
    return type;
}

void TinyWindowManager::Handle(const xcb_generic_event_t *event)
{
    switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (message->type == extentsRequest_) {
            SetFrameExtents(message->window, QMargins());
            extentsRequested_ = true;
        }
        break;
    }
    case XCB_CONFIGURE_REQUEST: {
        const auto *request = reinterpret_cast<const xcb_configure_request_event_t *>(event);
        // Border width, sibling and stacking order are masked out, which leaves at most the four
        // values there is room for.
        const quint16 mask = request->value_mask
                & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                   | XCB_CONFIG_WINDOW_HEIGHT);
        // In the order of their bits in the mask.
        quint32 values[4];
        int count = 0;
        // The server expects a value only for each bit that is set: a request for y and width
        // alone fills two entries. The coordinates are signed 16-bit numbers, widened with their
        // sign so that -5 stays -5.
        if (mask & XCB_CONFIG_WINDOW_X)
            values[count++] = quint32(qint32(request->x));
        if (mask & XCB_CONFIG_WINDOW_Y)
            values[count++] = quint32(qint32(request->y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH)
            values[count++] = request->width;
        if (mask & XCB_CONFIG_WINDOW_HEIGHT)
            values[count++] = request->height;
        xcb_configure_window(connection_, request->window, mask, values);
        break;
    }
    case XCB_MAP_REQUEST: {
        const auto *request = reinterpret_cast<const xcb_map_request_event_t *>(event);
        // Read before mapping, so it records where the window stood when it asked; a later request
        // replaces it.
        mappedAt_ = Geometry(request->window);
        xcb_map_window(connection_, request->window);
        break;
    }
    }
}

} // namespace trilines::test
