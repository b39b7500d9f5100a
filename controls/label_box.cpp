#include "controls/label_box.h"

namespace trilines {

LabelBox::LabelBox(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setColor(Qt::white);
}

void LabelBox::setColor(const QColor &color)
{
    QPalette colored = palette();
    colored.setColor(QPalette::Window, color);
    setPalette(colored);
}

} // namespace trilines
