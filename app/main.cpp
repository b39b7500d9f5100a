#include "main_window/tform1.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Whole scale factors keep every line and picture on whole device pixels, so nothing blurs.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    trilines::TForm1 form;
    trilines::Form1 = &form;
    form.show();
    return application.exec();
}
