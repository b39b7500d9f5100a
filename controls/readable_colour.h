#pragma once

#include <QColor>
#include <QPalette>

class QEvent;
class QWidget;

namespace trilines {

// Text reads on a background from this contrast ratio on, the usual floor for body text (WCAG 2).
inline constexpr double ReadableContrast = 4.5;

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black, white).
double ContrastRatio(const QColor &one, const QColor &other);

// `wanted` where it reads on `background`, otherwise `instead`.
QColor ReadableOn(const QColor &background, const QColor &wanted, const QColor &instead);

// `colour` where it reads on `background`, otherwise the shade nearest to it on its way to white
// or to black that does.
QColor ReadableShade(const QColor &colour, const QColor &background);

// The palette the desktop's colour scheme gives a control, before the colours it fixes itself:
// its parent's, or the application's for a window.
QPalette SchemePalette(const QWidget &control);

// Whether the event may bring the control another scheme: the desktop's palette changed, or the
// control's place in the window did.
bool SchemeMayHaveChanged(const QEvent &event);

// Gives the control's palette `colour` in `role`, unless it has that already (so that a control
// that does so on a palette change does not call itself again and again).
void SetPaletteColour(QWidget &control, QPalette::ColorRole role, const QColor &colour);

} // namespace trilines
