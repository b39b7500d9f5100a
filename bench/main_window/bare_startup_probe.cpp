// A bare Qt Widgets window of the same size, started the same way, reporting the end of its
// first paint pass.
#include "bench/main_window/first_paint_clock.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    QWidget window;
    window.resize(920, 573);
    trilines::bench::FirstPaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
