// The program's own start (application object, Form1, message loop), reporting the moment the
// paint pass that first shows the window with its first report has ended.
#include "app/application.h"
#include "app/program.h"
#include "bench/main_window/first_paint_clock.h"
#include "main_window/tform1.h"

#include <QEvent>

namespace {

class FirstReportPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!reported_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* form = qobject_cast<trilines::TForm1*>(static_cast<QWidget*>(watched)->window());
            if (form && form->Memo1->Lines() != QStringList{QString()}) {
                reported_ = true;
                trilines::bench::ReportFirstPaintAndQuit();
            }
        }
        return false;
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    trilines::Application application(argc, argv);
    FirstReportPaint watch;
    application.installEventFilter(&watch);
    return trilines::RunProgram();
}
