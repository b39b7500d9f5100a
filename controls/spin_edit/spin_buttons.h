#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace trilines {

// The up and down arrows of a SpinEdit, up above down. An arrow steps when the left button is
// released over it, and repeats while it is held: first 400 ms after the press, then every
// 100 ms, each repeat only while the pointer is over the held arrow.
class SpinButtons : public QWidget
{
    Q_OBJECT

public:
    enum class Arrow { None, Up, Down };

    explicit SpinButtons(QWidget *parent = nullptr);

    // Ends a hold at once: no more repeats, and the release that follows steps nothing.
    void StopHolding();

    // Where an arrow is painted and where the pointer finds it.
    QRect ArrowRect(Arrow arrow) const;

signals:
    void Pressed();
    void StepRequested(int direction); // +1 up, -1 down

protected:
    void paintEvent(QPaintEvent *event) override;
    // A double click arrives as press, release, double click, release; QWidget's default
    // mouseDoubleClickEvent hands the double click to mousePressEvent, so it gives a second step.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    Arrow ArrowAt(QPoint position) const;
    void Step();

    QBasicTimer repeatTimer_;
    bool firstRepeatDone_ = false;
    Arrow held_ = Arrow::None;
    bool pointerOverHeld_ = false;
};

} // namespace trilines
