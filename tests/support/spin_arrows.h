#pragma once

#include "controls/spin_edit/spin_buttons.h"
#include "controls/spin_edit/spin_edit.h"

#include <QEvent>
#include <QPoint>

class QWidget;

namespace trilines::test {

using Arrow = SpinButtons::Arrow;

// A spin edit's arrows worked with the mouse as the window system does it: every event goes to
// the arrows' widget, which keeps them while a button is held on it wherever the pointer goes.
class SpinArrows
{
public:
    explicit SpinArrows(SpinEdit &spin) : spin_(spin) { }

    // The middle of an arrow (Up or Down), in the spin edit's coordinates.
    QPoint Middle(Arrow arrow) const;
    // The widget that paints the arrows and takes their clicks.
    QWidget *Widget() const;

    // One event at a point in the spin edit's coordinates; a move carries the buttons that the
    // events before it left held.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void Press(Arrow arrow) { Send(QEvent::MouseButtonPress, Middle(arrow)); }
    void Release(Arrow arrow) { Send(QEvent::MouseButtonRelease, Middle(arrow)); }
    void Click(Arrow arrow)
    {
        Press(arrow);
        Release(arrow);
    }

private:
    SpinEdit &spin_;
    Qt::MouseButtons held_;
};

} // namespace trilines::test
