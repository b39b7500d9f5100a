#include "controls/label_box.h"

#include <QEvent>
#include <QPainter>

namespace trilines {

LabelBox::LabelBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LabelBox::setCaption(const QString& caption) {
    caption_ = caption;
    AdjustSize();
    update();
}

void LabelBox::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void LabelBox::setColor(const QColor& color) {
    color_ = color;
    update();
}

void LabelBox::setFontPixelSize(int pixels) {
    QFont sized = font();
    sized.setPixelSize(pixels);
    setFont(sized);
}

QSize LabelBox::TextSize() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(caption_), metrics.height()};
}

void LabelBox::AdjustSize() {
    if (autoSize_)
        resize(TextSize());
}

void LabelBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        AdjustSize();
    QWidget::changeEvent(event);
}

void LabelBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

}  // namespace trilines
