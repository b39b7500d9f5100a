/*
 * Measures contrast by the WCAG 2 formula, picks text colours by it and reads or sets widget
 * palettes. ReadableOn makes a single either-or choice, while ReadableShade searches shade by
 * shade and falls back on ReadableOn with white and black. No state is kept between calls;
 * SetPaletteColour alone changes something, the control it is given.
 */
#include "controls/readable_colour.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace trilines {

namespace {

// Undoes the sRGB gamma of each channel before weighting it. The weights add up to 1, so black
// gives 0 and white 1; alpha plays no part.
double RelativeLuminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
            + 0.0722 * linear(rgb.blueF());
}

QColor Mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace

double ContrastRatio(const QColor &one, const QColor &other)
{
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor &background, const QColor &wanted, const QColor &instead)
{
    return ContrastRatio(wanted, background) >= ReadableContrast ? wanted : instead;
}

QColor ReadableShade(const QColor &colour, const QColor &background)
{
    constexpr int Steps = 100;
    // Step 0 tries the colour itself. Each later step goes 1% further, white before black, so
    // white wins where both would read.
    for (int step = 0; step < Steps; ++step) {
        for (const QColor &end : { QColor(Qt::white), QColor(Qt::black) }) {
            const QColor shade = Mixed(colour, end, double(step) / Steps);
            if (ContrastRatio(shade, background) >= ReadableContrast)
                return shade;
        }
    }
    // White or black themselves, one of which always reads: their ratios to any background
    // multiply to 21, so the starker of the two is at least sqrt(21) = 4.58.
    return ReadableOn(background, Qt::white, Qt::black);
}

QPalette SchemePalette(const QWidget &control)
{
    return control.parentWidget() ? control.parentWidget()->palette()
                                  : QApplication::palette(&control);
}

bool SchemeMayHaveChanged(const QEvent &event)
{
    return event.type() == QEvent::PaletteChange || event.type() == QEvent::ApplicationPaletteChange
            || event.type() == QEvent::ParentChange;
}

void SetPaletteColour(QWidget &control, QPalette::ColorRole role, const QColor &colour)
{
    if (control.palette().color(role) == colour)
        return;
    // Starting from a copy keeps the control's other roles as they are.
    QPalette coloured = control.palette();
    coloured.setColor(role, colour);
    control.setPalette(coloured);
}

} // namespace trilines
