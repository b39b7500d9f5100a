#include "controls/form/frame_extents.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
// After Qt's headers, whose names Xlib's macros would otherwise replace.
#include <X11/Xlib.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace trilines {

namespace {

QNativeInterface::QX11Application *X11()
{
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    ReplyPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection,
                                  xcb_intern_atom(connection, false, std::strlen(name), name),
                                  nullptr),
            &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// An atom is the server's, the same on every connection to it.
xcb_atom_t FrameExtentsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

xcb_window_t NativeWindow(const QWidget &window)
{
    return static_cast<xcb_window_t>(window.windowHandle()->winId());
}

// A connection of the window's own to the display Qt uses. Qt reads its connection's events on a
// thread of its own: any event read from that connection here would be lost to Qt.
using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Connection ConnectionOfOurOwn(QNativeInterface::QX11Application &x11)
{
    const char *display = x11.display() ? XDisplayString(x11.display()) : nullptr;
    return { xcb_connect(display, nullptr), &xcb_disconnect };
}

// Whether the event shows that the wait for the extents is over: they are set, the window has its
// size (and so the window manager has passed the request for the extents), or it is gone.
bool EndsTheWait(const xcb_generic_event_t &event, xcb_window_t window, QSize wanted)
{
    switch (event.response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(event);
        return change.window == window && change.atom == FrameExtentsAtom(X11()->connection());
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto &configured = reinterpret_cast<const xcb_configure_notify_event_t &>(event);
        return configured.window == window && QSize(configured.width, configured.height) == wanted;
    }
    case XCB_DESTROY_NOTIFY:
        return true;
    }
    return false;
}

} // namespace

bool FrameExtents::OnX11()
{
    return X11() != nullptr;
}

FrameExtents::FrameExtents(const QWidget &window) : window_(window) { }

FrameExtents::~FrameExtents()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

void FrameExtents::Request()
{
    QNativeInterface::QX11Application *x11 = X11();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window_.winId());
    // The root window and the request's atom are asked for together, in one round trip.
    const char requestName[] = "_NET_REQUEST_FRAME_EXTENTS";
    const xcb_query_tree_cookie_t treeAsked = xcb_query_tree(connection, id);
    const xcb_intern_atom_cookie_t requestAsked =
            xcb_intern_atom(connection, false, sizeof requestName - 1, requestName);
    ReplyPointer<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, treeAsked, nullptr),
                                              &std::free);
    ReplyPointer<xcb_intern_atom_reply_t> request(
            xcb_intern_atom_reply(connection, requestAsked, nullptr), &std::free);
    if (!tree || !request || request->atom == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request->atom;
    xcb_send_event(connection, false, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

std::optional<QMargins> FrameExtents::Current() const
{
    QNativeInterface::QX11Application *x11 = X11();
    if (!x11 || !window_.windowHandle() || !x11->connection())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    ReplyPointer<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, false, NativeWindow(window_), atom,
                                                    XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr),
            &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *extents = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// Some window managers (fluxbox) never set the extents on request, so the window cannot wait for
// them alone: it asks for a resize as well, which the window manager handles after the request.
std::optional<QMargins> FrameExtents::Await(int patience) const
{
    const std::optional<QMargins> set = Current();
    QNativeInterface::QX11Application *x11 = X11();
    if (set || !x11 || !x11->connection() || !window_.windowHandle())
        return set;
    const QDeadlineTimer deadline(patience);
    const Connection own = ConnectionOfOurOwn(*x11);
    if (xcb_connection_has_error(own.get()))
        return Current();
    const xcb_window_t id = NativeWindow(window_);
    // Checked, so that every change after this reaches the connection.
    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    ReplyPointer<xcb_generic_error_t> error(
            xcb_request_check(
                    own.get(),
                    xcb_change_window_attributes_checked(own.get(), id, XCB_CW_EVENT_MASK, &mask)),
            &std::free);
    ReplyPointer<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(own.get(), xcb_get_geometry(own.get(), id), nullptr),
            &std::free);
    const qreal ratio = window_.devicePixelRatioF();
    const QSize wanted(qRound(window_.width() * ratio), qRound(window_.height() * ratio));
    // The extents may have been set meanwhile: they are read again after the window's size.
    if (error || !geometry || QSize(geometry->width, geometry->height) == wanted)
        return Current();
    // On Qt's connection, behind the request for the extents.
    xcb_connection_t *connection = x11->connection();
    const quint32 size[] = { quint32(wanted.width()), quint32(wanted.height()) };
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
    bool over = false;
    while (!over && !xcb_connection_has_error(own.get())) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(own.get())) {
            over = over || EndsTheWait(*event, id, wanted);
            std::free(event);
        }
        if (over || deadline.hasExpired())
            break;
        pollfd readable{ xcb_get_file_descriptor(own.get()), POLLIN, 0 };
        poll(&readable, 1, int(deadline.remainingTime()));
    }
    return Current();
}

void FrameExtents::Watch(std::function<void()> changed)
{
    changed_ = std::move(changed);
    if (OnX11())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

// Qt asks for property changes of its top-level windows, so the extents arrive here as they are
// set.
bool FrameExtents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !window_.windowHandle() || !changed_)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window == NativeWindow(window_)
        && change->atom == FrameExtentsAtom(X11()->connection()))
        changed_();
    return false;
}

} // namespace trilines
