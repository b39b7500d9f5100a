#include "controls/spin_edit/spin_edit.h"

#include "controls/event_errors.h"
#include "controls/spin_edit/spin_buttons.h"
#include "controls/spin_edit/spin_field.h"
#include "controls/edge_painters.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace trilines {

namespace {

constexpr int EdgeWidth = 2; // the sunken edge
constexpr int ButtonsWidth = 15;

} // namespace

SpinEdit::SpinEdit(QWidget *parent)
    : QWidget(parent), field_(new SpinField(this)), buttons_(new SpinButtons(this))
{
    // As in QAbstractSpinBox, the spin edit itself holds the keyboard focus and hands its
    // keyboard and focus events to the text field: the control a screen reader is told about is
    // then the one with the value and range, not a bare text field inside it.
    // A press gives the focus only where it should: any button on the text field, and on the
    // arrows the left one alone, so the spin edit takes no focus from the clicks of Qt's own.
    setFocusPolicy(Qt::TabFocus);
    field_->setFocusProxy(this);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The text is read into a number once for each change, typed or stepped, before anyone is
    // told of the change.
    connect(field_, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        number_ = ok ? std::optional(value) : std::nullopt;
    });
    field_->ShowText(QString::number(0));

    connect(field_, &SpinField::StepRequested, this, &SpinEdit::Step);
    connect(field_, &SpinField::FocusLeft, this, &SpinEdit::ClampAfterLeaving);
    connect(buttons_, &SpinButtons::StepRequested, this, &SpinEdit::Step);
    // The caret of the field, told as this control's, as QSpinBox tells its own.
    connect(field_, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (QAccessible::isActive()) {
            QAccessibleTextCursorEvent moved(this, position);
            QAccessible::updateAccessibility(&moved);
        }
    });
    connect(buttons_, &SpinButtons::Pressed, this, [this] {
        if (!field_->hasFocus())
            field_->setFocus(Qt::MouseFocusReason);
    });
}

SpinEdit::~SpinEdit() = default;

int SpinEdit::Value() const
{
    return number_.value_or(minValue_);
}

int SpinEdit::Clamped(int value) const
{
    return std::clamp(value, minValue_, maxValue_);
}

void SpinEdit::setValue(int value)
{
    const int clamped = Clamped(value);
    const QString text = QString::number(clamped);
    if (text == field_->text())
        return;
    const QString before = field_->text();
    field_->ShowText(text);
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent shown(this, 0, before, text);
        QAccessible::updateAccessibility(&shown);
        QAccessibleValueChangeEvent announcement(this, clamped);
        QAccessible::updateAccessibility(&announcement);
    }
    // A handler's error opens the error box, which takes the mouse: the release would never reach
    // a held arrow. The repeats stop before the box opens, or they would go on stepping while it
    // is open.
    RaiseEvent([this] {
        try {
            emit OnChange(this);
        } catch (...) {
            buttons_->StopHolding();
            throw;
        }
    });
}

void SpinEdit::Step(int direction)
{
    setValue(Value() + direction * increment_);
}

void SpinEdit::ClampAfterLeaving()
{
    const int value = Value();
    if (Clamped(value) != value)
        setValue(value);
}

bool SpinEdit::event(QEvent *event)
{
    // Lets the text field claim its own keys (copy, select all) before any shortcut.
    if (event->type() == QEvent::ShortcutOverride && field_->event(event))
        return true;
    return QWidget::event(event);
}

// Straight to the text field's handlers: sent through the application, a key the field leaves
// would come back here from its parent.
void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    field_->event(event);
}
void SpinEdit::keyReleaseEvent(QKeyEvent *event)
{
    field_->event(event);
}

void SpinEdit::focusInEvent(QFocusEvent *event)
{
    field_->event(event);
    QWidget::focusInEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    field_->event(event);
    QWidget::focusOutEvent(event);
}

// The menu key's menu is the text field's. A right click on the field reaches the field itself;
// one on the arrows comes here and opens no menu.
void SpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        field_->event(event);
    else
        event->ignore();
}

SpinEdit::Arrows SpinEdit::ArrowRects() const
{
    const QPoint offset = buttons_->pos();
    return { buttons_->ArrowRect(SpinButtons::Arrow::Up).translated(offset),
             buttons_->ArrowRect(SpinButtons::Arrow::Down).translated(offset) };
}

// The menu key's menu opens at the caret, as it does over a text field. No input method is
// asked for: the field takes no typed text, and an input method would only make the first key
// in a spin edit load its tables (the compose table, for one) for nothing.
QVariant SpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return false;
    const QVariant answer = field_->inputMethodQuery(query);
    if (answer.typeId() == QMetaType::QRect)
        return answer.toRect().translated(field_->pos());
    if (answer.typeId() == QMetaType::QRectF)
        return answer.toRectF().translated(field_->pos());
    return answer;
}

void SpinEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawSunkenPanelEdges(painter, rect(), palette());
}

void SpinEdit::resizeEvent(QResizeEvent *)
{
    const QRect inside = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth);
    buttons_->setGeometry(inside.right() + 1 - ButtonsWidth, inside.top(), ButtonsWidth,
                          inside.height());
    field_->setGeometry(inside.left(), inside.top(), inside.width() - ButtonsWidth,
                        inside.height());
}

} // namespace trilines
