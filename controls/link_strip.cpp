#include "controls/link_strip.h"

#include "controls/accessible_controls.h"
#include "controls/event_errors.h"
#include "controls/font_pixel_size.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace trilines {

namespace {
constexpr int kTextPadding = 4;  // added to the text height when AutoSize is on
}

LinkStrip::LinkStrip(QWidget* parent) : QWidget(parent) {
    UseAccessibleControls();
    setFocusPolicy(Qt::NoFocus);
}

void LinkStrip::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void LinkStrip::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LinkStrip::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void LinkStrip::setFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void LinkStrip::setFontPixelSize(int pixels) { SetFontPixelSize(*this, pixels); }

QSize LinkStrip::sizeHint() const {
    return {fontMetrics().horizontalAdvance(caption_), TextHeight(font()) + kTextPadding};
}

int LinkStrip::TextHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    return int(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
}

void LinkStrip::AdjustSize() {
    if (autoSize_)
        resize(width(), sizeHint().height());
}

void LinkStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        AdjustSize();
    QWidget::changeEvent(event);
}

void LinkStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(fontColor_);
    painter.drawText(rect(), int(alignment_ | Qt::AlignVCenter) | Qt::TextSingleLine, caption_);
}

void LinkStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

// The second press of a double click starts no click of its own, so a double click asks once.
void LinkStrip::mouseDoubleClickEvent(QMouseEvent*) {}

void LinkStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked)
        RaiseEvent([this] { emit OnClick(this); });
}

}  // namespace trilines
