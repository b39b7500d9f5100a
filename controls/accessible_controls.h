#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace trilines {

// The accessible interface of one of our controls, for QAccessible::installFactory, or null for
// any other object, which Qt's own factory covers. The application installs it once, before it
// makes a window: a SpinEdit is then seen as a spin box with its value and range, a LinkStrip as
// a link that can be pressed, an ImageBox as a graphic and a Form as a window with its caption.
QAccessibleInterface *AccessibleControl(const QString &className, QObject *object);

} // namespace trilines
