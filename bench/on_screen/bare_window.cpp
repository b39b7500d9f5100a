// The lowest floor: a bare labelled Qt window of the program's size, shown the same way.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Create a triangle from 3 line segments"));
    window.setWindowTitle(window.text());
    window.setAlignment(Qt::AlignCenter);
    window.resize(920, 573);
    window.show();
    return QApplication::exec();
}
