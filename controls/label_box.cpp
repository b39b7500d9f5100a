#include "controls/label_box.h"

#include "controls/font_pixel_size.h"

namespace trilines {

LabelBox::LabelBox(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setColor(Qt::white);
}

void LabelBox::setColor(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::Window, color);
    setPalette(colored);
}

void LabelBox::setFontPixelSize(int pixels) { SetFontPixelSize(*this, pixels); }

}  // namespace trilines
