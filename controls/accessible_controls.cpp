/*
 * Chooses an accessible interface by comparing the class name with each control's meta-object
 * name. Qt asks again with each base class name while it gets null, so an object of a derived
 * class is still recognised by its base.
 */
#include "controls/accessible_controls.h"

#include "controls/accessible_link_strip.h"
#include "controls/spin_edit/accessible_spin_edit.h"
#include "controls/form/form.h"
#include "controls/image_box.h"
#include "controls/link_strip.h"
#include "controls/spin_edit/spin_edit.h"
#include "controls/spin_edit/spin_field.h"

#include <QAccessibleWidget>

namespace trilines {

namespace {

// The meta-object name includes the namespace. Control needs its own Q_OBJECT, or this would
// compare with the name of its base.
template <typename Control>
bool Is(const QString &className)
{
    return className == QLatin1String(Control::staticMetaObject.className());
}

} // namespace

QAccessibleInterface *AccessibleControl(const QString &className, QObject *object)
{
    // The casts here are unchecked and rely on `className` being the class of `object` or one of
    // its bases.
    if (Is<SpinEdit>(className))
        return NewAccessibleSpinEdit(static_cast<SpinEdit *>(object));
    if (Is<SpinField>(className))
        return NewAccessibleSpinField(static_cast<SpinField *>(object));
    if (Is<LinkStrip>(className))
        return NewAccessibleLinkStrip(static_cast<LinkStrip *>(object));
    if (Is<ImageBox>(className))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    // A screen reader announces the form as a window with its caption, as it does other main
    // windows.
    if (Is<Form>(className))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace trilines
