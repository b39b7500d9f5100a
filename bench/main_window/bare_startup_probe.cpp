// A bare Qt Widgets window of the same size, started the same way, reporting the end of its
// first paint pass.
#include "bench/main_window/first_paint_clock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!reported_ && event->type() == QEvent::Paint) {
            reported_ = true;
            trilines::bench::ReportFirstPaintAndQuit();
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
    QApplication application(argc, argv);
    QWidget window;
    window.resize(920, 573);
    FirstPaint watch;
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
