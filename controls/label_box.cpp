#include "controls/label_box.h"

#include "controls/accessible_controls.h"
#include "controls/font_pixel_size.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace trilines {

LabelBox::LabelBox(QWidget* parent) : QWidget(parent) {
    UseAccessibleControls();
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

void LabelBox::setFontPixelSize(int pixels) { SetFontPixelSize(*this, pixels); }

QSize LabelBox::TextSize() const {
    const int width = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(caption_)));
    return {width, TextHeight(font())};
}

int LabelBox::TextHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return int(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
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
