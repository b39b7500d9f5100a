#include "controls/form/frame_placement.h"

#include "controls/form/placement_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace trilines {

namespace {

// The frame extents Qt knows around a top-level widget, in its own units.
QMargins QtFrameExtents(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return { client.left() - frame.left(), client.top() - frame.top(),
             frame.right() - client.right(), frame.bottom() - client.bottom() };
}

} // namespace

FramePlacement::FramePlacement(QWidget &window) : window_(window), extents_(window)
{
    // Asked now, the window manager sets the extents while the controls are made, and the window
    // is centred in its frame where it first appears.
    extents_.Request();
    ownSizes_.push_back(window_.size());
    window_.installEventFilter(this);
}

FramePlacement::~FramePlacement() = default;

// Where an X window manager has set the extents, the client area is placed inside them: moving
// the frame would go by the extents Qt keeps, which may have been guessed while the window
// manager was still framing the window.
void FramePlacement::Centre(const std::optional<QMargins> &extents)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    if (extents) {
        centredExtents_ = *extents;
        window_.setGeometry(
                CentredInFrame(area, screen->devicePixelRatio(), *extents, designSize_));
    } else {
        centredExtents_ = QtFrameExtents(window_);
        window_.resize(FittedSize(designSize_, QSizeF(area.size().shrunkBy(centredExtents_)),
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
    // The first exposure may come with no activation and no move to tell of the frame.
    window_.windowHandle()->installEventFilter(this);
    // Qt hears of a maximised state set with the extents only after the native event: the window
    // is centred once what came with them is handled.
    extents_.Watch(
            [this] { QTimer::singleShot(0, &window_, [this] { CentreOnceTheFrameIsKnown(); }); });
    const std::optional<QMargins> extents = extents_.Await(FrameExtentsPatience);
    noExtentsOnRequest_ = extents && extents->isNull();
    Centre(extents);
}

bool FramePlacement::ShownNormally() const
{
    return !(window_.windowState()
             & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Each of these may be the one that tells the frame: the window's activation or exposure, and on
// X11, where the window manager may move the window into its frame, its moves and resizes.
bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool telling = watched == &window_
            ? type == QEvent::WindowActivate
                    || ((type == QEvent::Move || type == QEvent::Resize) && FrameExtents::OnX11())
            : type == QEvent::Expose && window_.windowHandle()->isExposed();
    if (telling)
        CentreOnceTheFrameIsKnown();
    return false;
}

// Centred once, unless the window has a size meanwhile that it never asked for (the user's, or
// the window manager's own); a unit's difference is only Qt's rounding.
void FramePlacement::CentreOnceTheFrameIsKnown()
{
    if (!awaitingFrame_ || !ShownNormally())
        return;
    const std::optional<QMargins> set = extents_.Current();
    const std::optional<QMargins> extents = FrameExtents::OnX11() ? set : QtFrameExtents(window_);
    // No extents on request are no word yet: the window manager may frame the window as it maps it.
    if (!extents || (noExtentsOnRequest_ && extents->isNull()))
        return;
    const auto near = [this](QSize own) {
        const QSize change = window_.size() - own;
        return std::abs(change.width()) <= 1 && std::abs(change.height()) <= 1;
    };
    if (*extents != centredExtents_ && std::any_of(ownSizes_.begin(), ownSizes_.end(), near))
        Centre(set);
    awaitingFrame_ = false;
}

} // namespace trilines
