/*
 * Turns a left press and release inside the label into one OnClick, and shades the link's colour
 * anew when it or the desktop's scheme changes.
 */
#include "controls/link_strip.h"

#include "controls/event_errors.h"
#include "controls/readable_colour.h"

#include <QMouseEvent>

namespace trilines {

LinkStrip::LinkStrip(QWidget *parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
}

void LinkStrip::setFontColor(const QColor &color)
{
    // Kept as given, so that each scheme change shades the wished colour and not an earlier shade.
    fontColor_ = color;
    KeepTextReadable();
}

void LinkStrip::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (SchemeMayHaveChanged(*event))
        KeepTextReadable();
}

void LinkStrip::KeepTextReadable()
{
    if (fontColor_)
        SetPaletteColour(*this, QPalette::WindowText,
                         ReadableShade(*fontColor_, SchemePalette(*this).color(QPalette::Window)));
}

void LinkStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

// The second press of a double click starts no click of its own, so a double click asks once.
void LinkStrip::mouseDoubleClickEvent(QMouseEvent *) { }

void LinkStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // After a double click's second press, pressed_ is still false from the first release, so this
    // release raises nothing.
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked)
        RaiseEvent([this] { emit OnClick(this); });
}

} // namespace trilines
