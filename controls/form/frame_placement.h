#pragma once

#include "controls/form/frame_extents.h"

#include <QMargins>
#include <QObject>
#include <QSize>

#include <optional>
#include <vector>

class QEvent;
class QWidget;

namespace trilines {

// Where a top-level window lies: centred on the primary screen in the frame its window manager
// puts around it when first shown, once the frame is known, and left where the user puts it
// afterwards. It watches the window's own events for the moment the frame becomes known.
class FramePlacement : public QObject
{
public:
    // Made with the window, before its controls.
    explicit FramePlacement(QWidget &window);
    ~FramePlacement() override;

    bool Placed() const { return placed_; }
    // As the window is first shown, at the size it is designed for, before it is mapped.
    void PlaceForFirstShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ShownNormally() const;
    void Centre(const std::optional<QMargins> &extents);
    void CentreOnceTheFrameIsKnown();

    // How long a window waits at most for a busy window manager to set its frame extents, in ms.
    // The wait costs nothing where the window manager handles requests in order: it would map the
    // window only after setting them.
    static constexpr int FrameExtentsPatience = 1000;

    QWidget &window_;
    FrameExtents extents_;
    bool placed_ = false;
    bool awaitingFrame_ = false;
    bool noExtentsOnRequest_ = false;
    QSize designSize_;
    QMargins centredExtents_;
    // The sizes the window has had from this placement: as first made, as designed and as
    // centred.
    std::vector<QSize> ownSizes_;
};

} // namespace trilines
