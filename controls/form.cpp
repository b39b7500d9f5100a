#include "controls/form.h"

#include "controls/event_errors.h"
#include "controls/frame_extents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace trilines {

Form::Form(QWidget *parent) : QWidget(parent)
{
    // Asked now, the window manager answers while the controls are made, and the window is
    // centred in its frame where it first appears.
    RequestFrameExtents(*this);
    ownSizes_.push_back(size());
}

Form::~Form() = default;

QPoint Form::CentredTopLeft(const QRect &screen, QSize frame)
{
    return screen.topLeft()
            + QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                     std::max(0, (screen.height() - frame.height()) / 2));
}

namespace {

// The frame Qt knows around a top-level widget, in its own units.
QMargins QtFrameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return { client.left() - frame.left(), client.top() - frame.top(),
             frame.right() - client.right(), frame.bottom() - client.bottom() };
}

// Qt gives a screen's size in its own units, rounded to nearest: the screen has at least these
// many pixels.
int LeastScreenPixels(int units, qreal ratio)
{
    return int(std::ceil(ratio * (units - 0.5)));
}

// Qt puts a window on the pixel nearest to its place in units. The place whose pixel is nearest
// to `pixel` without leaving [low, high], where there is one.
int UnitNear(int pixel, int low, int high, qreal ratio)
{
    int best = qRound(pixel / ratio);
    int bestDistance = std::numeric_limits<int>::max();
    for (int unit = int(std::floor(pixel / ratio)) - 1; unit <= int(std::ceil(pixel / ratio)) + 1;
         ++unit) {
        const int at = qRound(unit * ratio);
        if (at >= low && at <= high && std::abs(at - pixel) < bestDistance) {
            best = unit;
            bestDistance = std::abs(at - pixel);
        }
    }
    return best;
}

} // namespace

// A window too large for the screen with its frame is made smaller, and scrolls, with a unit to
// spare so that Qt's rounding cannot push the frame off the screen; but never smaller than its
// size in screen pixels at the classic density, where it stays larger than the screen and its
// corner goes to the screen's.
QSize Form::FittedSize(QSizeF room, qreal ratio) const
{
    const auto fitted = [ratio](int wanted, qreal available) {
        if (wanted <= available)
            return wanted;
        return std::max(int(std::floor(available)) - 1,
                        std::min(wanted, int(std::ceil(wanted / ratio))));
    };
    return { fitted(designSize_.width(), room.width()),
             fitted(designSize_.height(), room.height()) };
}

// Where an X window manager has announced the frame, the client area is placed inside it: moving
// the frame would go by the margins Qt keeps, which may have been guessed while the window
// manager was still framing the window. The window manager counts in screen pixels, Qt in units
// of the scale factor: the window is placed in screen pixels, then on the nearest units.
void Form::Centre()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    if (const std::optional<QMargins> margins = AnnouncedFrameMargins(*this)) {
        const qreal ratio = screen->devicePixelRatio();
        const QSize pixels(LeastScreenPixels(area.width(), ratio),
                           LeastScreenPixels(area.height(), ratio));
        const QSize frame(margins->left() + margins->right(), margins->top() + margins->bottom());
        const QSize client = FittedSize(QSizeF(pixels - frame) / ratio, ratio);
        const QSize clientPixels = (QSizeF(client) * ratio).toSize();
        const QPoint at = CentredTopLeft(QRect(QPoint(), pixels), clientPixels.grownBy(*margins))
                + QPoint(margins->left(), margins->top());
        const QPoint last = QPoint(pixels.width() - margins->right() - clientPixels.width(),
                                   pixels.height() - margins->bottom() - clientPixels.height());
        const QPoint units(UnitNear(at.x(), margins->left(), last.x(), ratio),
                           UnitNear(at.y(), margins->top(), last.y(), ratio));
        centredMargins_ = *margins;
        setGeometry(QRect(area.topLeft() + units, client));
    } else {
        centredMargins_ = QtFrameMargins(*this);
        resize(FittedSize(QSizeF(area.size().shrunkBy(centredMargins_)), devicePixelRatioF()));
        move(CentredTopLeft(area, frameGeometry().size()));
    }
    ownSizes_.push_back(size());
}

void Form::showEvent(QShowEvent *event)
{
    if (!placed_) {
        placed_ = true;
        awaitingFrame_ = true;
        designSize_ = size();
        ownSizes_.push_back(designSize_);
        // A window manager that did not answer the request for the frame announces it as it
        // maps the window, before the window is on screen, or on a busy X desktop after, with no
        // move or resize to show for it. Qt hears of a maximised state announced with it only
        // after this filter: the window is centred once what came with the announcement is
        // handled.
        frameWatch_ = std::make_unique<FrameAnnouncementWatch>(*this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (awaitingFrame_ && ShownNormally())
                    CentreOnceTheFrameIsKnown();
            });
        });
        AwaitFrameAnswer(*this, FrameAnswerPatience);
        const std::optional<QMargins> answer = AnnouncedFrameMargins(*this);
        answeredNoFrame_ = answer && answer->isNull();
        Centre();
        // The native window exists now; its exposure tells when the window is on screen.
        windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

// A window left iconic by the window manager is not exposed until it is restored. The handler
// runs before the exposed window is painted, so its first picture already shows what it did.
bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && !(windowState() & Qt::WindowMinimized) && !activated_)
        FirstActivation();
    return QWidget::eventFilter(watched, event);
}

bool Form::ShownNormally() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The window manager's frame is known only once the window is on screen, or on a busy X desktop
// a moment later, when the window manager announces it. Then the window is centred for it, once,
// unless it has a size meanwhile that it never asked for: the user's, or the window manager's own
// as when it maximises the window before Qt has heard of the new state. A busy window manager
// may first report a size the window had before, which Qt takes on for a moment, and a unit's
// difference is only Qt's rounding. Where the window manager answered the request with no frame,
// it may frame the window only as it maps it (mutter, which has X11 frames drawn by a client of
// its own), and say so a moment later: no frame is no word yet. A window manager that never
// frames the window has it centred already.
void Form::CentreOnceTheFrameIsKnown()
{
    const std::optional<QMargins> margins =
            OnX11() ? AnnouncedFrameMargins(*this) : QtFrameMargins(*this);
    if (!margins || (answeredNoFrame_ && margins->isNull()))
        return;
    const auto near = [this](QSize own) {
        const QSize change = size() - own;
        return std::abs(change.width()) <= 1 && std::abs(change.height()) <= 1;
    };
    if (*margins != centredMargins_ && std::any_of(ownSizes_.begin(), ownSizes_.end(), near))
        Centre();
    awaitingFrame_ = false;
}

bool Form::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool placing = type == QEvent::WindowActivate
            || ((type == QEvent::Move || type == QEvent::Resize) && OnX11());
    if (awaitingFrame_ && placing && ShownNormally())
        CentreOnceTheFrameIsKnown();
    if (type == QEvent::WindowActivate && !drawnActive_) {
        drawnActive_ = true;
        // metacity's compositor drops what a window drew before its first activation, and the
        // window's palette looks the same active and inactive, so Qt would draw nothing again:
        // every control is drawn once more (the form's own update would leave out the
        // controls that cover it).
        for (QWidget *control : findChildren<QWidget *>())
            control->update();
    }
    if (type == QEvent::WindowActivate && !activated_) {
        // The focus goes into the window first, and the handler finds it there.
        const bool handled = QWidget::event(event);
        FirstActivation();
        return handled;
    }
    return QWidget::event(event);
}

void Form::FirstActivation()
{
    activated_ = true;
    windowHandle()->removeEventFilter(this);
    if (awaitingFrame_ && ShownNormally())
        CentreOnceTheFrameIsKnown();
    RaiseEvent([this] { emit OnActivate(this); });
}

} // namespace trilines
