#pragma once

#include <QColor>
#include <QLabel>

namespace trilines {

// A caption in an opaque box: the whole rectangle is filled with Color and the caption drawn
// from its top-left corner, in the desktop's text colour where that reads on Color and in black
// otherwise. The box has the size the window's description gives it, whatever the caption needs:
// in a face that stands in for the described one the caption may be smaller, and the box is
// filled all the same. It never takes the keyboard focus.
class LabelBox : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)

public:
    explicit LabelBox(QWidget *parent = nullptr);

    QColor Color() const { return palette().color(QPalette::Window); }
    void setColor(const QColor &color);

protected:
    void changeEvent(QEvent *event) override;

private:
    void KeepCaptionReadable();
};

} // namespace trilines
