#include "controls/form/form.h"

#include "controls/event_errors.h"

#include <QEvent>
#include <QWindow>

namespace trilines {

Form::Form(QWidget *parent) : QWidget(parent), placement_(*this) { }

Form::~Form() = default;

void Form::showEvent(QShowEvent *event)
{
    if (!placement_.Placed()) {
        // The native window exists now; its exposure tells when the window is on screen. The
        // placement, watching it after this, is centred before the handler runs.
        windowHandle()->installEventFilter(this);
        placement_.PlaceForFirstShow();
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

bool Form::event(QEvent *event)
{
    if (event->type() != QEvent::WindowActivate)
        return QWidget::event(event);
    RepaintControlsOnce();
    // The focus goes into the window first, and the handler finds it there.
    const bool handled = QWidget::event(event);
    if (!activated_)
        FirstActivation();
    return handled;
}

// metacity's compositor drops what a window drew before its first activation, and the window's
// palette looks the same active and inactive, so Qt would draw nothing again: every control is
// drawn once more (the form's own update would leave out the controls that cover it).
void Form::RepaintControlsOnce()
{
    if (repainted_)
        return;
    repainted_ = true;
    for (QWidget *control : findChildren<QWidget *>())
        control->update();
}

void Form::FirstActivation()
{
    activated_ = true;
    windowHandle()->removeEventFilter(this);
    RaiseEvent([this] { emit OnActivate(this); });
}

} // namespace trilines
