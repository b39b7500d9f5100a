#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QWidget;

namespace trilines {

class FrameAnnouncementWatch;

// Where a top-level window lies: centred on the primary screen in the frame its window manager
// puts around it when first shown, once the frame is known, and left where the user puts it
// afterwards.
class FramePlacement
{
public:
    // Made with the window, before its controls.
    explicit FramePlacement(QWidget &window);
    ~FramePlacement();

    // A frame larger than the screen keeps to the screen's top-left corner, where its title bar
    // stays in reach.
    static QPoint CentredTopLeft(const QRect &screen, QSize frame);

    bool Placed() const { return placed_; }
    // As the window is first shown, at the size it is designed for, before it is mapped.
    void PlaceForFirstShow();
    // Each event of the window may be the one that tells its frame, and so may its first
    // activation, which may come with its exposure.
    void Notice(const QEvent &event);
    void FrameMayBeKnown();

private:
    bool ShownNormally() const;
    QSize FittedSize(QSizeF room, qreal ratio) const;
    void Centre(const std::optional<QMargins> &announced);
    void CentreOnceTheFrameIsKnown();

    // How long a window waits at most for a busy window manager's word on its frame, in ms. The
    // wait costs nothing where the window manager handles requests in order: it would map the
    // window only after answering.
    static constexpr int FrameAnswerPatience = 1000;

    QWidget &window_;
    bool placed_ = false;
    bool awaitingFrame_ = false;
    bool answeredNoFrame_ = false;
    std::unique_ptr<FrameAnnouncementWatch> frameWatch_;
    QSize designSize_;
    QMargins centredMargins_;
    // The sizes the window has had from this placement: as first made, as designed and as
    // centred.
    std::vector<QSize> ownSizes_;
};

} // namespace trilines
