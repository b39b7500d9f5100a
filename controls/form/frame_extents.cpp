#include "controls/form/frame_extents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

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

xcb_atom_t FrameExtentsAtom(xcb_connection_t *connection)
{
    static const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

} // namespace

bool OnX11()
{
    return X11() != nullptr;
}

std::optional<QMargins> AnnouncedFrameMargins(const QWidget &window)
{
    QNativeInterface::QX11Application *x11 = X11();
    if (!x11 || !window.windowHandle() || !x11->connection())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    ReplyPointer<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                    connection,
                    xcb_get_property(connection, false, id, atom, XCB_ATOM_CARDINAL, 0, 4),
                    nullptr),
            &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *extents = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

void RequestFrameExtents(QWidget &window)
{
    QNativeInterface::QX11Application *x11 = X11();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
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

// Some window managers (fluxbox) never answer the request for the frame, so the window cannot
// wait for the answer alone. It asks for a resize as well: a window manager handles a window's
// requests in the order they came, so once it has granted the resize it has passed the request for
// the frame, and an answer it has not given by then will not come before the map. Where the native
// window has its size already there is no resize to ask for, and the window does not wait.
std::optional<QMargins> AwaitFrameAnswer(const QWidget &window, int patience)
{
    const std::optional<QMargins> announced = AnnouncedFrameMargins(window);
    QNativeInterface::QX11Application *x11 = X11();
    if (announced || !x11 || !x11->connection() || !window.windowHandle())
        return announced;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    const auto serverSize = [connection, id]() -> std::optional<QSize> {
        ReplyPointer<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr),
                &std::free);
        if (!geometry)
            return std::nullopt;
        return QSize(geometry->width, geometry->height);
    };
    const qreal ratio = window.devicePixelRatioF();
    const QSize wanted(qRound(window.width() * ratio), qRound(window.height() * ratio));
    // The answer may come while the size is asked for: the frame is read again after it.
    if (serverSize() == wanted)
        return AnnouncedFrameMargins(window);
    const quint32 size[] = { quint32(wanted.width()), quint32(wanted.height()) };
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patience);
    while (!AnnouncedFrameMargins(window) && serverSize().value_or(wanted) != wanted
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return AnnouncedFrameMargins(window);
}

FrameAnnouncementWatch::FrameAnnouncementWatch(const QWidget &window,
                                               std::function<void()> announced)
    : window_(window), announced_(std::move(announced))
{
    if (OnX11())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameAnnouncementWatch::~FrameAnnouncementWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

// Qt asks for property changes of its top-level windows, so the window manager's word on the
// frame arrives here as it is said.
bool FrameAnnouncementWatch::nativeEventFilter(const QByteArray &eventType, void *message,
                                               qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !window_.windowHandle())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window == static_cast<xcb_window_t>(window_.windowHandle()->winId())
        && change->atom == FrameExtentsAtom(X11()->connection()))
        announced_();
    return false;
}

} // namespace trilines
