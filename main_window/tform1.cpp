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

// One recalculation; which spin edit changed does not matter.
void TForm1::LengthChange(QObject *)
{
    Memo1->Clear();
    Lengths = { double(L1->Value()), double(L2->Value()), double(L3->Value()) };
    const TriangleSolution solution = SolveTriangle(Lengths);
    DrawSketch(Image2->Canvas(), Image2->width(), Image2->height(), Lengths, solution);
    for (const std::string &line : BuildReport(Lengths, solution, CurrentDecimalSeparator()))
        Memo1->Append(QString::fromStdString(line));
}

} // namespace trilines
