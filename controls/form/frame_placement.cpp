#include "controls/form/frame_placement.h"

#include "controls/form/frame_extents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace trilines {

FramePlacement::FramePlacement(QWidget &window) : window_(window)
{
    // Asked now, the window manager answers while the controls are made, and the window is
    // centred in its frame where it first appears.
    RequestFrameExtents(window_);
    ownSizes_.push_back(window_.size());
}

FramePlacement::~FramePlacement() = default;

QPoint FramePlacement::CentredTopLeft(const QRect &screen, QSize frame)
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
QSize FramePlacement::FittedSize(QSizeF room, qreal ratio) const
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
void FramePlacement::Centre(const std::optional<QMargins> &announced)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    if (const std::optional<QMargins> margins = announced) {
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
        window_.setGeometry(QRect(area.topLeft() + units, client));
    } else {
        centredMargins_ = QtFrameMargins(window_);
        window_.resize(FittedSize(QSizeF(area.size().shrunkBy(centredMargins_)),
                                  window_.devicePixelRatioF()));
        window_.move(CentredTopLeft(area, window_.frameGeometry().size()));
    }
    ownSizes_.push_back(window_.size());
}

void FramePlacement::PlaceForFirstShow()
{
    placed_ = true;
    awaitingFrame_ = true;
    designSize_ = window_.size();
    ownSizes_.push_back(designSize_);
    // A window manager that did not answer the request for the frame announces it as it maps the
    // window, before the window is on screen, or on a busy X desktop after, with no move or resize
    // to show for it. Qt hears of a maximised state announced with it only after this filter: the
    // window is centred once what came with the announcement is handled.
    frameWatch_ = std::make_unique<FrameAnnouncementWatch>(
            window_, [this] { QTimer::singleShot(0, &window_, [this] { FrameMayBeKnown(); }); });
    const std::optional<QMargins> answer = AwaitFrameAnswer(window_, FrameAnswerPatience);
    answeredNoFrame_ = answer && answer->isNull();
    Centre(answer);
}

bool FramePlacement::ShownNormally() const
{
    return !(window_.windowState()
             & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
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
void FramePlacement::CentreOnceTheFrameIsKnown()
{
    const std::optional<QMargins> announced = AnnouncedFrameMargins(window_);
    const std::optional<QMargins> margins = OnX11() ? announced : QtFrameMargins(window_);
    if (!margins || (answeredNoFrame_ && margins->isNull()))
        return;
    const auto near = [this](QSize own) {
        const QSize change = window_.size() - own;
        return std::abs(change.width()) <= 1 && std::abs(change.height()) <= 1;
    };
    if (*margins != centredMargins_ && std::any_of(ownSizes_.begin(), ownSizes_.end(), near))
        Centre(announced);
    awaitingFrame_ = false;
}

void FramePlacement::Notice(const QEvent &event)
{
    const QEvent::Type type = event.type();
    const bool placing = type == QEvent::WindowActivate
            || ((type == QEvent::Move || type == QEvent::Resize) && OnX11());
    if (placing)
        FrameMayBeKnown();
}

void FramePlacement::FrameMayBeKnown()
{
    if (awaitingFrame_ && ShownNormally())
        CentreOnceTheFrameIsKnown();
}

} // namespace trilines
