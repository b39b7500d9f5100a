// The floor for the program's start-up and key steps: the same window with the same icon built
// from stock Qt widgets (QPlainTextEdit, QLabel, QSpinBox, a QPixmap read by Qt's image plugin, a
// QPainter sketch), with its texts, fonts, colours and places read from the program's own window
// description, so nothing of our control layer is in it. Its start-up adds reading that description (a few
// kilobytes of XML) to what the program does.
#include "main_window/decimal_separator.h"
#include "sketch/canvas.h"
#include "sketch/sketch.h"
#include "triangle/report.h"
#include "triangle/solution.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRect>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QVariant>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <cstdio>
#include <vector>

namespace {

// One widget of the description: its class, name and properties (rect, string, number, bool,
// color, stringlist; a font as "bold"/"underline" entries).
struct Described
{
    QString className;
    QString name;
    QHash<QString, QVariant> properties;
};

// Expects the reader on the start tag of a value element and leaves it on the matching end tag,
// whatever the kind, so the caller can go on from there.
QVariant ReadValue(QXmlStreamReader &xml)
{
    const QString kind = xml.name().toString();
    // Plain values stay text; their users convert them with toInt or compare them with "true".
    if (kind == u"string" || kind == u"number" || kind == u"enum" || kind == u"bool"
        || kind == u"set" || kind == u"cursorShape")
        return xml.readElementText();
    QHash<QString, QString> fields;
    QStringList strings;
    // The children are gathered before the kind is looked at: string entries keep their order and
    // repeats, the others are kept by tag name.
    while (xml.readNextStartElement()) {
        const QString field = xml.name().toString();
        const QString text = xml.readElementText();
        if (field == u"string")
            strings << text;
        else
            fields.insert(field, text);
    }
    if (kind == u"stringlist")
        return strings;
    // A child that is absent reads as an empty string and so counts as 0.
    if (kind == u"rect")
        return QRect(fields["x"].toInt(), fields["y"].toInt(), fields["width"].toInt(),
                     fields["height"].toInt());
    if (kind == u"color")
        return QColor(fields["red"].toInt(), fields["green"].toInt(), fields["blue"].toInt());
    // Any other kind, a font among them, becomes a hash of tag names to text, which FontOf looks
    // into for "bold" and "underline".
    QVariantHash font;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        font.insert(field.key(), field.value());
    return font;
}

// Flattens the nested widgets into a list in the order of their start tags, so a parent comes
// before its children and the outermost widget is first. A file that cannot be opened or parsed
// ends the program.
std::vector<Described> ReadDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    std::vector<Described> widgets;
    // The widgets whose end tag is still to come, innermost last. Indexes are kept because
    // push_back may move the elements. With the form at 0 and a memo at 1 open, properties go to
    // 1; after the memo's end tag they go to 0 again.
    std::vector<size_t> open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            widgets.push_back({ xml.attributes().value("class").toString(),
                                xml.attributes().value("name").toString(),
                                {} });
            open.push_back(widgets.size() - 1);
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            open.pop_back();
        } else if (xml.isStartElement() && xml.name() == u"property" && !open.empty()) {
            const QString property = xml.attributes().value("name").toString();
            if (xml.readNextStartElement())
                widgets[open.back()].properties.insert(property, ReadValue(xml));
            xml.skipCurrentElement();
        }
    }
    // The loop also ends on malformed XML, since atEnd is true after an error, so the two endings
    // are told apart here.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return widgets;
}

// The description's font: the substitute face, its pixel size, bold and underline.
QFont FontOf(const Described &widget, int inheritedPixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A widget without a pixel size of its own takes the one passed in, which is the form's.
    font.setPixelSize(widget.properties.value("FontPixelSize", inheritedPixels).toInt());
    // Without a font property this hash is empty, and both comparisons below give false.
    const QVariantHash given = widget.properties.value("font").toHash();
    font.setBold(given.value("bold").toString() == u"true");
    font.setUnderline(given.value("underline").toString() == u"true");
    return font;
}

// The caller names the role its widget paints with: Base for the text of a memo, Window for a
// label. Without a colour the widget keeps its inherited look.
void SetBackground(QWidget &widget, QPalette::ColorRole role, const QVariant &color)
{
    if (!color.isValid())
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, color.value<QColor>());
    widget.setPalette(palette);
    // A QLabel does not fill its background by itself, so the Window colour would not show without
    // this.
    widget.setAutoFillBackground(true);
}

// The sketch's four drawing calls on a QPainter: black pen, white fill, exclusive right and bottom.
class PainterCanvas : public trilines::Canvas
{
public:
    explicit PainterCanvas(QPainter &painter) : painter_(painter) { painter_.setBrush(Qt::white); }

    void setPenWidth(int width) override { painter_.setPen(QPen(Qt::black, width)); }
    void Rectangle(int left, int top, int right, int bottom) override
    {
        painter_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }
    // Draws nothing; it only sets where the next LineTo starts.
    void MoveTo(int x, int y) override { at_ = QPoint(x, y); }
    void LineTo(int x, int y) override
    {
        painter_.drawLine(at_, QPoint(x, y));
        // The end becomes the next start, so MoveTo(0, 0), LineTo(10, 0), LineTo(10, 5) draws two
        // joined lines.
        at_ = QPoint(x, y);
    }

private:
    // Not owned: the painter has to outlive the canvas, as it does in Recalculate, where it is
    // declared first.
    QPainter &painter_;
    QPoint at_;
};

// Builds the widgets once from the description, then redraws the sketch and rewrites the report
// whenever a spin box changes. The description must hold a form as its first entry, at least three
// SpinEdits, a Memo named Memo1 and an ImageBox without a Picture, because Recalculate uses them
// unchecked.
class StockWindow : public QWidget
{
public:
    explicit StockWindow(const std::vector<Described> &description)
    {
        const Described &form = description.front();
        setWindowTitle(form.properties.value("windowTitle").toString());
        const int formPixels = form.properties.value("FontPixelSize").toInt();
        setFont(FontOf(form, formPixels));
        resize(form.properties.value("geometry").toRect().size());

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        // Lets the area grow with the window, but not shrink below the minimum size set at the
        // end, where scrolling takes over.
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
        auto *area = new QWidget;
        scroll->setWidget(area);

        for (const Described &widget : description) {
            const auto &p = widget.properties;
            QWidget *made = nullptr;
            if (widget.className == u"trilines::Memo") {
                auto *memo = new QPlainTextEdit(area);
                memo->setReadOnly(true);
                memo->setPlainText(p.value("Lines").toStringList().join(u'\n'));
                SetBackground(*memo, QPalette::Base, p.value("Color"));
                // Only the presence of the property counts here, not its value.
                memo->setVerticalScrollBarPolicy(p.contains("ScrollBars") ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
                if (widget.name == u"Memo1")
                    report_ = memo;
                made = memo;
            } else if (widget.className == u"trilines::ImageBox") {
                auto *image = new QLabel(area);
                // The image box without a picture is where the sketch is drawn.
                if (p.contains("Picture"))
                    image->setPixmap(QPixmap(p.value("Picture").toString()));
                else
                    sketch_ = image;
                made = image;
            } else if (widget.className == u"trilines::LabelBox"
                       || widget.className == u"trilines::LinkStrip") {
                auto *label = new QLabel(p.value("text").toString(), area);
                SetBackground(*label, QPalette::Window, p.value("Color"));
                // A label with its own font colour is dressed as a link, centred and with the hand
                // cursor.
                if (p.contains("FontColor")) {
                    QPalette palette = label->palette();
                    palette.setColor(QPalette::WindowText, p.value("FontColor").value<QColor>());
                    label->setPalette(palette);
                    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                    label->setCursor(Qt::PointingHandCursor);
                }
                made = label;
            } else if (widget.className == u"trilines::SpinEdit") {
                auto *spin = new QSpinBox(area);
                // The range has to come before the value: setValue clamps to the current range,
                // and the default of 0 to 99 would turn 150 into 99.
                spin->setRange(p.value("MinValue").toInt(), p.value("MaxValue").toInt());
                spin->setValue(p.value("Value").toInt());
                spins_.push_back(spin);
                made = spin;
            }
            // Classes with no stock counterpart above, the form's own entry included, are passed
            // over.
            if (!made)
                continue;
            made->setFont(FontOf(widget, formPixels));
            made->setGeometry(p.value("geometry").toRect());
            // An explicit "true" shrinks or grows the widget to its contents, and a LabelBox does
            // so unless told otherwise. This follows the font and geometry because the size
            // depends on the font, while the position from the geometry stays.
            if (p.value("AutoSize").toString() == u"true"
                || (widget.className == u"trilines::LabelBox" && !p.contains("AutoSize")))
                made->adjustSize();
            made->setAccessibleName(p.value("accessibleName").toString());
        }
        // QRect's right() is the last pixel inside, hence the 1: a child at x 8 that is 100 wide
        // has right() 107 and needs a width of 108.
        area->setMinimumSize(area->childrenRect().right() + 1, area->childrenRect().bottom() + 1);
        // Connected only after all the values are set, so filling in the boxes does not
        // recalculate with widgets still to be made. The direct call below then produces the first
        // sketch and report.
        for (QSpinBox *spin : spins_)
            connect(spin, &QSpinBox::valueChanged, this, &StockWindow::Recalculate);
        Recalculate();
    }

private:
    // Solves once and gives the same solution to the sketch and the report, so the two agree. It
    // runs within the spin box's signal, so both are replaced before the change returns to the
    // event loop.
    void Recalculate()
    {
        const trilines::Lengths lengths{ double(spins_[0]->value()), double(spins_[1]->value()),
                                         double(spins_[2]->value()) };
        const trilines::TriangleSolution solution = trilines::SolveTriangle(lengths);
        // As large as the label, so the sketch is shown unscaled.
        QImage drawing(sketch_->size(), QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is turned into a pixmap below.
            QPainter painter(&drawing);
            PainterCanvas canvas(painter);
            trilines::DrawSketch(canvas, drawing.width(), drawing.height(), lengths, solution);
        }
        sketch_->setPixmap(QPixmap::fromImage(drawing));
        QStringList lines;
        for (const std::string &line :
             trilines::BuildReport(lengths, solution, trilines::CurrentDecimalSeparator()))
            lines << QString::fromStdString(line);
        report_->setPlainText(lines.join(u'\n'));
    }

    QPlainTextEdit *report_ = nullptr;
    QLabel *sketch_ = nullptr;
    std::vector<QSpinBox *> spins_; // L1, L2, L3 in the description's order
};

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the QApplication, which reads the policy when it is built. Scale factors
    // become whole numbers: 1.25 gives 1 and 1.5 gives 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/trilines-32.png")));
    // The list is a temporary that lasts until the constructor returns; the window keeps no
    // reference to it.
    StockWindow window(ReadDescription(QStringLiteral(TRILINES_WINDOW_DESCRIPTION)));
    window.show();
    return QApplication::exec();
}
