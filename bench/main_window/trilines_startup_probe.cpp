// The program's own start (application object, Form1, message loop), reporting the moment the
// paint pass that first shows the window with its first report has ended.
#include "app/application.h"
#include "app/program.h"
#include "bench/main_window/first_paint_clock.h"
#include "main_window/tform1.h"

#include <QWidget>

namespace {

// A paint of any part of Form1 once Memo1 holds the first report.
bool ShowsTheFirstReport(QObject* watched)
{
    if (!watched->isWidgetType())
        return false;
    auto* form = qobject_cast<trilines::TForm1*>(static_cast<QWidget*>(watched)->window());
    return form && form->Memo1->Lines() != QStringList{QString()};
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    trilines::Application application(argc, argv);
    trilines::bench::FirstPaintWatch watch(ShowsTheFirstReport);
    application.installEventFilter(&watch);
    return trilines::RunProgram();
}
