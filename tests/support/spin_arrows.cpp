/*
 * Turns points on a spin edit into mouse events delivered synchronously to the child widget found
 * under its Up arrow, and remembers the held button from one Send to the next.
 */
#include "tests/support/spin_arrows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace trilines::test {

QPoint SpinArrows::Middle(Arrow arrow) const
{
    const SpinEdit::Arrows arrows = spin_.ArrowRects();
    return (arrow == Arrow::Up ? arrows.up : arrows.down).center();
}

QWidget *SpinArrows::Widget() const
{
    return spin_.childAt(Middle(Arrow::Up));
}

void SpinArrows::Send(QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    QWidget *target = Widget();
    const QPoint local = target->mapFrom(&spin_, at);
    const bool move = type == QEvent::MouseMove;
    // Updated before the event is built, because Qt's buttons() includes the button on its press
    // and excludes it on its release.
    held_ = type == QEvent::MouseButtonRelease ? Qt::NoButton
            : move                             ? held_
                                               : Qt::MouseButtons(button);
    QMouseEvent event(type, local, target->mapToGlobal(local), move ? Qt::NoButton : button, held_,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace trilines::test
