#pragma once

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace trilines {

// The window description gives font heights in pixels, as the classic desktop does. Qt Designer's
// font property knows only points, so the description gives each height as a dynamic property,
// FontPixelSize, which this applies to the widget and to every widget inside it.
inline void ApplyFontPixelSizes(QWidget &root)
{
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    widgets.prepend(&root);
    for (QWidget *widget : widgets) {
        const QVariant pixels = widget->property("FontPixelSize");
        if (!pixels.isValid())
            continue;
        QFont sized = widget->font();
        sized.setPixelSize(pixels.toInt());
        widget->setFont(sized);
    }
}

} // namespace trilines
