/*
 * Joins a text field and step buttons into one integer input. The number is held nowhere but in
 * the field's text: Value parses it on each call, and steps, leaving the field and callers all
 * write it through setValue. There it is clamped, and OnChange is raised only if the text differs.
 */
#include "controls/spin_edit.h"

#include "controls/accessible_controls.h"
#include "controls/event_errors.h"
#include "controls/spin_buttons.h"
#include "controls/spin_editor.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <limits>

namespace trilines {

namespace {

constexpr int EdgeWidth = 2;    // the sunken edge
constexpr int ButtonsWidth = 15;

}  // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent), editor_(new SpinEditor(this)), buttons_(new SpinButtons(this))
{
    UseAccessibleControls();
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    editor_->SetEditable(editorEnabled_);
    // Written straight to the field, as setValue would raise OnChange.
    editor_->ShowText(QString::number(0));

    connect(editor_, &SpinEditor::StepRequested, this, &SpinEdit::Step);
    connect(editor_, &SpinEditor::Left, this, &SpinEdit::ClampAfterLeaving);
    connect(buttons_, &SpinButtons::StepRequested, this, &SpinEdit::Step);
    connect(buttons_, &SpinButtons::Pressed, this, [this] {
        if (!editor_->hasFocus())
            editor_->setFocus(Qt::MouseFocusReason);
    });
}

SpinEdit::~SpinEdit() = default;

int SpinEdit::MinValue() const { return minValue_; }
// Storing a limit leaves the shown text alone; the new range takes hold at the next setValue, step
// or leaving of the field.
void SpinEdit::setMinValue(int value) { minValue_ = value; }
int SpinEdit::MaxValue() const { return maxValue_; }
void SpinEdit::setMaxValue(int value) { maxValue_ = value; }
int SpinEdit::Increment() const { return increment_; }
void SpinEdit::setIncrement(int value) { increment_ = value; }
bool SpinEdit::EditorEnabled() const { return editorEnabled_; }
void SpinEdit::setEditorEnabled(bool enabled)
{
    editorEnabled_ = enabled;
    editor_->SetEditable(enabled);
}

// Text that is no int, such as a lone minus sign, counts as minValue_. A typed number outside the
// limits is returned unclamped.
int SpinEdit::Value() const
{
    bool ok = false;
    const int value = editor_->text().toInt(&ok);
    return ok ? value : minValue_;
}

long long SpinEdit::Clamped(long long value) const
{
    // Equal limits mean no limits.
    if (minValue_ == maxValue_)
        return value;
    if (value < minValue_)
        return minValue_;
    if (value > maxValue_)
        return maxValue_;
    return value;
}

void SpinEdit::setValue(int value)
{
    // Text is compared, not numbers, so a typed 007 set to 7 is rewritten and counts as a change.
    const QString text = QString::number(Clamped(value));
    if (text == editor_->text())
        return;
    editor_->ShowText(text);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent announcement(this, Value());
        QAccessible::updateAccessibility(&announcement);
    }
    // The error box takes over the mouse; repeating under it would raise the error again.
    if (!RaiseEvent([this] { emit OnChange(this); }))
        buttons_->StopHolding();
}

void SpinEdit::Step(int direction)
{
    // Summed in 64 bits, as 2147483647 + 1 would overflow an int. The clamp below is needed where
    // equal limits let Clamped pass the sum through.
    const long long next = Clamped(static_cast<long long>(Value()) + direction * static_cast<long long>(increment_));
    setValue(static_cast<int>(std::clamp<long long>(next, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max())));
}

void SpinEdit::ClampAfterLeaving()
{
    const int value = Value();
    // With limits 1 and 100, a typed 500 becomes 100 and raises OnChange; a number in range stays
    // as typed.
    if (Clamped(value) != value)
        setValue(value);
}

// The focus rests in the text field, so a screen reader announces the field: it takes the spin
// edit's name and description, which the window description sets before the first show.
bool SpinEdit::event(QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        editor_->setAccessibleName(accessibleName());
        editor_->setAccessibleDescription(accessibleDescription());
    }
    return QWidget::event(event);
}

void SpinEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
}

void SpinEdit::resizeEvent(QResizeEvent*)
{
    const QRect inside = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth);
    // QRect's right() is the last column inside, hence the + 1. At width 100 the inside is columns
    // 2 to 97: the buttons start at 83, and the editor takes 2 to 82.
    buttons_->setGeometry(inside.right() + 1 - ButtonsWidth, inside.top(), ButtonsWidth, inside.height());
    editor_->setGeometry(inside.left(), inside.top(), inside.width() - ButtonsWidth, inside.height());
}

}  // namespace trilines
