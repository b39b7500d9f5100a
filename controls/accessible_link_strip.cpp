/*
 * Adapts a LinkStrip to Qt's accessibility: its caption serves as the name, and a press from
 * assistive technology emits the same OnClick signal that handlers are connected to.
 */
#include "controls/accessible_link_strip.h"

#include "controls/event_errors.h"
#include "controls/link_strip.h"

#include <QAccessibleWidget>

namespace trilines {

namespace {

// A link whose name is its caption; pressing it is a click on the strip.
class AccessibleLinkStrip : public QAccessibleWidget
{
public:
    explicit AccessibleLinkStrip(LinkStrip *strip) : QAccessibleWidget(strip, QAccessible::Link) { }

    QString text(QAccessible::Text kind) const override
    {
        // An accessible name set on the widget takes precedence over the caption.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Strip()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return { pressAction() }; }

    void doAction(const QString &action) override
    {
        // An error thrown by a handler goes to the sink instead of back through Qt. Other action
        // names are ignored.
        if (action == pressAction())
            RaiseEvent([strip = Strip()] { emit strip->OnClick(strip); });
    }

private:
    LinkStrip *Strip() const { return static_cast<LinkStrip *>(widget()); }
};

} // namespace

QAccessibleInterface *NewAccessibleLinkStrip(LinkStrip *strip)
{
    return new AccessibleLinkStrip(strip);
}

} // namespace trilines
