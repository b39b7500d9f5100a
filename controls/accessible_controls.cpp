#include "controls/accessible_controls.h"

#include "controls/event_errors.h"
#include "controls/image_box.h"
#include "controls/link_strip.h"
#include "controls/spin_edit.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace trilines {

namespace {

class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(SpinEdit* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? QString::number(Spin()->Value()) : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Spin()->Value(); }
    // The same as stepping to the value: clamped, and a change of the text fires OnChange.
    void setCurrentValue(const QVariant& value) override { Spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Spin()->MaxValue(); }
    QVariant minimumValue() const override { return Spin()->MinValue(); }
    QVariant minimumStepSize() const override { return Spin()->Increment(); }

private:
    SpinEdit* Spin() const { return static_cast<SpinEdit*>(widget()); }
};

// A link whose name is its caption; pressing it is a click on the strip.
class AccessibleLinkStrip : public QAccessibleWidget {
public:
    explicit AccessibleLinkStrip(LinkStrip* strip) : QAccessibleWidget(strip, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Strip()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            RaiseEvent([strip = Strip()] { emit strip->OnClick(strip); });
    }

private:
    LinkStrip* Strip() const { return static_cast<LinkStrip*>(widget()); }
};

QAccessibleInterface* ControlInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(SpinEdit::staticMetaObject.className()))
        return new AccessibleSpinEdit(static_cast<SpinEdit*>(object));
    if (className == QLatin1String(LinkStrip::staticMetaObject.className()))
        return new AccessibleLinkStrip(static_cast<LinkStrip*>(object));
    if (className == QLatin1String(ImageBox::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

void UseAccessibleControls()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(ControlInterface);
        return true;
    }();
}

}  // namespace trilines
