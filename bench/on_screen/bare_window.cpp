// The lowest floor: a bare labelled Qt window of the program's size, shown the same way. An Up or
// Down key fills the report's place with the other of two colours, the least a key step can
// bring to the screen. The size and the report's place come from the command line, from the
// window's layout that the benchmark scripts share with the checks (trilines_window.py):
//
//   bare_window WIDTH,HEIGHT X,Y,WIDTH,HEIGHT
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

class BareWindow : public QLabel
{
public:
    BareWindow(const QString &text, const QRect &report) : QLabel(text), report_(report) { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)
            return QLabel::keyPressEvent(event);
        filled_ = !filled_;
        update(report_);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (filled_)
            QPainter(this).fillRect(report_, Qt::white);
    }

private:
    QRect report_;
    bool filled_ = false;
};

// The numbers of "A,B,..." when there are `count` of them, each a whole number.
std::optional<QList<int>> Numbers(const QString &text, qsizetype count)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        numbers.append(part.toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const auto size = arguments.size() == 3 ? Numbers(arguments[1], 2) : std::nullopt;
    const auto report = arguments.size() == 3 ? Numbers(arguments[2], 4) : std::nullopt;
    if (!size || !report) {
        std::fputs("usage: bare_window WIDTH,HEIGHT X,Y,WIDTH,HEIGHT\n", stderr);
        return 2;
    }
    BareWindow window(QStringLiteral("Create a triangle from 3 line segments"),
                      QRect((*report)[0], (*report)[1], (*report)[2], (*report)[3]));
    window.setWindowTitle(window.text());
    window.setAlignment(Qt::AlignCenter);
    window.resize((*size)[0], (*size)[1]);
    window.show();
    return QApplication::exec();
}
