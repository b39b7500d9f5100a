/*
 * Paints a pair of arrow buttons and turns mouse input on them into step signals. A left press
 * records the held arrow, starts the repeat timer and emits Pressed; moves only track whether the
 * pointer is still over that arrow. Steps come from the timer or from the release, and both paths
 * depend on the held arrow, which StopHolding clears together with the timer.
 */
#include "controls/spin_edit/spin_buttons.h"

#include "controls/edge_painters.h"

#include <QMouseEvent>
#include <QPainter>

namespace trilines {

namespace {

constexpr int FirstRepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;

// A solid triangle three rows high, pointing up or down, centred in the button face.
void DrawArrow(QPainter &painter, const QRect &face, bool up, const QColor &colour)
{
    constexpr int rows = 3;
    // Rounds left for an even width: a face 15 wide from x = 0 gives 7, the exact middle.
    const int centreX = face.left() + (face.width() - 1) / 2;
    const int top = face.top() + (face.height() - rows) / 2;
    for (int row = 0; row < rows; ++row) {
        // Pointing up, the rows are 1, 3 and 5 pixels wide; pointing down, 5, 3 and 1.
        const int halfWidth = up ? row : rows - 1 - row;
        painter.fillRect(centreX - halfWidth, top + row, 2 * halfWidth + 1, 1, colour);
    }
}

} // namespace

SpinButtons::SpinButtons(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QRect SpinButtons::ArrowRect(Arrow arrow) const
{
    const int upHeight = height() / 2;
    switch (arrow) {
    case Arrow::Up:
        return QRect(0, 0, width(), upHeight);
    case Arrow::Down:
        // Takes the odd row, so no gap is left: a height of 17 splits into 8 and 9.
        return QRect(0, upHeight, width(), height() - upHeight);
    case Arrow::None:
        break;
    }
    return QRect();
}

SpinButtons::Arrow SpinButtons::ArrowAt(QPoint position) const
{
    if (ArrowRect(Arrow::Up).contains(position))
        return Arrow::Up;
    if (ArrowRect(Arrow::Down).contains(position))
        return Arrow::Down;
    return Arrow::None;
}

void SpinButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor arrowColour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                               QPalette::ButtonText);
    for (const Arrow arrow : { Arrow::Up, Arrow::Down }) {
        const QRect rect = ArrowRect(arrow);
        const bool sunken = held_ == arrow && pointerOverHeld_;
        DrawButtonEdges(painter, rect, palette(), sunken, palette().brush(QPalette::Button));
        DrawArrow(painter, sunken ? rect.translated(1, 1) : rect, arrow == Arrow::Up, arrowColour);
    }
}

void SpinButtons::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Arrow arrow = ArrowAt(event->position().toPoint());
    if (arrow == Arrow::None)
        return;
    held_ = arrow;
    pointerOverHeld_ = true;
    firstRepeatDone_ = false;
    repeatTimer_.start(FirstRepeatDelayMs, Qt::PreciseTimer, this);
    update();
    emit Pressed();
}

void SpinButtons::mouseMoveEvent(QMouseEvent *event)
{
    if (held_ == Arrow::None)
        return;
    const bool over = ArrowRect(held_).contains(event->position().toPoint());
    if (over != pointerOverHeld_) {
        pointerOverHeld_ = over;
        update();
    }
}

void SpinButtons::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || held_ == Arrow::None)
        return;
    // Copied because StopHolding resets held_, and the hold must end before the signal runs its
    // handlers.
    const Arrow released = held_;
    const bool over = ArrowRect(released).contains(event->position().toPoint());
    StopHolding();
    if (over)
        emit StepRequested(released == Arrow::Up ? 1 : -1);
}

void SpinButtons::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != repeatTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (!firstRepeatDone_) {
        firstRepeatDone_ = true;
        // Restarted before stepping, so that a handler calling StopHolding really ends the
        // repeats.
        repeatTimer_.start(RepeatIntervalMs, Qt::PreciseTimer, this);
    }
    // Off the arrow the timer keeps running, so stepping resumes when the pointer returns.
    if (pointerOverHeld_)
        Step();
}

void SpinButtons::Step()
{
    // Needs a held arrow: None would count as down.
    emit StepRequested(held_ == Arrow::Up ? 1 : -1);
}

void SpinButtons::StopHolding()
{
    repeatTimer_.stop();
    held_ = Arrow::None;
    pointerOverHeld_ = false;
    update();
}

} // namespace trilines
