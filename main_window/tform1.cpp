#include "main_window/tform1.h"

#include "build_settings.h"

#include "main_window/decimal_separator.h"
#include "main_window/description_fonts.h"
#include "sketch/sketch.h"
#include "triangle/report.h"

#include <QDesktopServices>
#include <QUrl>

namespace trilines {

TForm1::TForm1(QWidget *parent) : Form(parent)
{
    // Must stand before setupUi and outlive it: it sets the fonts through an event filter that
    // works only while the object lives.
    const DescriptionFonts fonts(QStringLiteral("MS Sans Serif"),
                                 QStringLiteral("Liberation Sans"));
    setupUi(this);
}

void TForm1::FormActivate(QObject *Sender)
{
    LengthChange(Sender);
}

// Opens the page in the desktop's browser without waiting for it.
void TForm1::StaticText1Click(QObject *)
{
    QDesktopServices::openUrl(QUrl(QStringLiteral(TRILINES_MAKER_URL)));
}

// One recalculation; which spin edit changed does not matter. Of the sketch, only the old and
// the new figure's pixels are repainted: the frame stays, and so do the controls on the sketch.
void TForm1::LengthChange(QObject *)
{
    Lengths = { double(L1->Value()), double(L2->Value()), double(L3->Value()) };
    const TriangleSolution solution = SolveTriangle(Lengths);
    const int width = Image2->width();
    const int height = Image2->height();
    const PixelRect bounds = FigureBounds(width, height, Lengths, solution);
    const QRect figure(QPoint(bounds.left, bounds.top),
                       QPoint(bounds.right - 1, bounds.bottom - 1));
    const auto draw = [&](Canvas &canvas) { DrawSketch(canvas, width, height, Lengths, solution); };
    if (figure_)
        Image2->DrawWithin(figure.united(*figure_), draw);
    else
        draw(Image2->Canvas());
    figure_ = figure;

    QStringList report;
    for (const std::string &line : BuildReport(Lengths, solution, CurrentDecimalSeparator()))
        report.append(QString::fromStdString(line));
    Memo1->Rewrite(report);
}

} // namespace trilines
