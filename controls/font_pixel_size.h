#pragma once

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QVariant>
#include <QWidget>

namespace trilines {

// The window description gives font heights in pixels, as the classic desktop does. Qt Designer's
// font property knows only points, so the description gives each height as a dynamic property,
// FontPixelSize. While an object of this class lives, each such property is applied to its widget
// the moment it is set: a text set next (a memo's lines) is then laid out once, in its own size,
// and no font is loaded in the default size only to be replaced.
class FontPixelSizes : public QObject
{
public:
    FontPixelSizes() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange && object->isWidgetType()
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName()
                    == "FontPixelSize") {
            auto *widget = static_cast<QWidget *>(object);
            QFont sized = widget->font();
            sized.setPixelSize(widget->property("FontPixelSize").toInt());
            widget->setFont(sized);
        }
        return false;
    }
};

} // namespace trilines
