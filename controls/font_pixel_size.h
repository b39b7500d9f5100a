#pragma once

#include <QFont>
#include <QWidget>

namespace trilines {

// The window description gives font heights in pixels, as the classic desktop does; Qt Designer's
// font property knows only points, so the controls take the height through a property of their own.
inline void SetFontPixelSize(QWidget& widget, int pixels)
{
    QFont sized = widget.font();
    sized.setPixelSize(pixels);
    widget.setFont(sized);
}

}  // namespace trilines
