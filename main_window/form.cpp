#include "main_window/form.h"

#include "controls/event_errors.h"
#include "controls/font_pixel_size.h"
#include "main_window/frame_extents.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace trilines {

namespace {

constexpr int FrameCheckIntervalMs = 50;
constexpr int FrameChecks = 60;  // three seconds

// A screen reader announces the form as a window with its caption, as it does other main windows.
QAccessibleInterface* FormInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

// The window description asks for the classic desktop face; Liberation Sans has Arial's metrics
// and is always installed with the program, so every machine draws the same text.
Form::Form(QWidget* parent) : QWidget(parent) {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(FormInterface);
        return true;
    }();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void Form::setFontPixelSize(int pixels) { SetFontPixelSize(*this, pixels); }

QPoint Form::CentredTopLeft(const QRect& screen, QSize frame) {
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                                     std::max(0, (screen.height() - frame.height()) / 2));
}

// Where an X window manager has announced the frame, the client area is placed inside it: moving
// the frame would go by the margins Qt keeps, which may have been guessed while the window
// manager was still framing the window.
void Form::Centre() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (const std::optional<QMargins> margins = AnnouncedFrameMargins(*this)) {
        centredFrame_ = size().grownBy(*margins);
        setGeometry(QRect(CentredTopLeft(screen, centredFrame_) + QPoint(margins->left(), margins->top()), size()));
    } else {
        centredFrame_ = frameGeometry().size();
        move(CentredTopLeft(screen, centredFrame_));
    }
}

void Form::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        awaitingFrame_ = true;
        Centre();
        // The native window exists now; its exposure tells when the window is on screen.
        windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

// A window left iconic by the window manager is not exposed until it is restored. The handler
// runs before the exposed window is painted, so its first picture already shows what it did.
bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() &&
        !(windowState() & Qt::WindowMinimized) && !activated_)
        FirstActivation();
    return QWidget::eventFilter(watched, event);
}

bool Form::ShownNormally() const {
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The window manager's frame is known only once the window is on screen, or on a busy X desktop
// a moment later, when the window manager announces it. Then the window is centred for it, once.
void Form::CentreOnceTheFrameIsKnown() {
    if (OnX11()) {
        const std::optional<QMargins> margins = AnnouncedFrameMargins(*this);
        if (!margins)
            return;
        if (size().grownBy(*margins) != centredFrame_)
            Centre();
    } else if (frameGeometry().size() != centredFrame_) {
        Centre();
    }
    awaitingFrame_ = false;
    frameCheckTimer_.stop();
}

// Nothing tells a program that its frame was announced: besides its moves and resizes, a timer
// looks for the frame during the first seconds after the window is first on screen.
void Form::timerEvent(QTimerEvent* event) {
    if (event->timerId() != frameCheckTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (++frameChecks_ >= FrameChecks) {
        awaitingFrame_ = false;
        frameCheckTimer_.stop();
    } else if (ShownNormally()) {
        CentreOnceTheFrameIsKnown();
    }
}

bool Form::event(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool placing = type == QEvent::WindowActivate ||
                         ((type == QEvent::Move || type == QEvent::Resize) && OnX11());
    if (awaitingFrame_ && placing && ShownNormally())
        CentreOnceTheFrameIsKnown();
    if (type == QEvent::WindowActivate && !activated_) {
        // The focus goes into the window first, and the handler finds it there.
        const bool handled = QWidget::event(event);
        FirstActivation();
        return handled;
    }
    return QWidget::event(event);
}

void Form::FirstActivation() {
    activated_ = true;
    windowHandle()->removeEventFilter(this);
    if (awaitingFrame_)
        frameCheckTimer_.start(FrameCheckIntervalMs, this);
    RaiseEvent([this] { emit OnActivate(this); });
}

}  // namespace trilines
