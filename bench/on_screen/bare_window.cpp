// The lowest floor: a bare labelled Qt window of the program's size, shown the same way. An Up or
// Down key fills the report's place with the other of two colours, the least a key step can
// bring to the screen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRect>

namespace {

class BareWindow : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)
            return QLabel::keyPressEvent(event);
        filled_ = !filled_;
        update(Report);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (filled_)
            QPainter(this).fillRect(Report, Qt::white);
    }

private:
    static constexpr QRect Report{ 8, 408, 497, 129 };
    bool filled_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    BareWindow window(QStringLiteral("Create a triangle from 3 line segments"));
    window.setWindowTitle(window.text());
    window.setAlignment(Qt::AlignCenter);
    window.resize(920, 573);
    window.show();
    return QApplication::exec();
}
