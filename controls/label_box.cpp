/*
 * Fills a label's box with its colour and chooses the caption's colour again whenever that colour
 * or the desktop's scheme changes.
 */
#include "controls/label_box.h"

#include "controls/readable_colour.h"

namespace trilines {

LabelBox::LabelBox(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel leaves its background unpainted by default, and Color would not show.
    setAutoFillBackground(true);
    setColor(Qt::white);
}

void LabelBox::setColor(const QColor &color)
{
    SetPaletteColour(*this, QPalette::Window, color);
    KeepCaptionReadable();
}

void LabelBox::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (SchemeMayHaveChanged(*event))
        KeepCaptionReadable();
}

void LabelBox::KeepCaptionReadable()
{
    SetPaletteColour(
            *this, QPalette::WindowText,
            ReadableOn(Color(), SchemePalette(*this).color(QPalette::WindowText), Qt::black));
}

} // namespace trilines
