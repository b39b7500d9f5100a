#include "controls/spin_edit/accessible_spin_edit.h"

#include "controls/spin_edit/spin_edit.h"
#include "controls/spin_edit/spin_field.h"

#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <limits>

namespace trilines {

namespace {

// What a text field shows, read-only: its text, caret and selection. The spin edit answers with
// its field's, as QSpinBox does; the text changes only by the spin edit's own rules, so no
// interface here edits it.
class FieldText : public QAccessibleTextInterface
{
public:
    explicit FieldText(QLineEdit *field) : field_(field) { }

    QString text(int startOffset, int endOffset) const override
    {
        return field_->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field_->text().size()); }
    int cursorPosition() const override { return field_->cursorPosition(); }
    void setCursorPosition(int position) override { field_->setCursorPosition(position); }
    int selectionCount() const override { return field_->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const bool selected = selectionIndex == 0 && field_->hasSelectedText();
        *startOffset = selected ? field_->selectionStart() : 0;
        *endOffset = selected ? field_->selectionEnd() : 0;
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field_->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field_->setSelection(startOffset, endOffset - startOffset);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    // The short number never scrolls, so the characters stand where the left-aligned text starts.
    QRect characterRect(int offset) const override
    {
        const QString shown = field_->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics = field_->fontMetrics();
        const QRect inside = field_->contentsRect().marginsRemoved(field_->textMargins());
        const int left = inside.left() + TextMargin + metrics.horizontalAdvance(shown.left(offset));
        const QRect box(left, inside.top() + (inside.height() - metrics.height()) / 2,
                        metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return box.translated(field_->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = field_->mapFromGlobal(point);
        return field_->rect().contains(local) ? field_->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int) override { }

private:
    static constexpr int TextMargin = 2; // QLineEdit's own, left of the text

    QLineEdit *field_;
};

// The spin edit as QSpinBox shows itself: one spin box with its name, value, range and the
// text of its field, with no parts of its own. The field keeps an interface for the events it
// raises, but that is no child and cannot be edited either. (Qt's AT-SPI bridge turns an
// EditableText call on an object without that interface into setText, which changes nothing.)
class AccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleSpinEdit(SpinEdit *spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox), text_(spin->findChild<SpinField *>())
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(&text_);
        return QAccessibleWidget::interface_cast(type);
    }

    // Editable as Qt defines it: a field with a text caret, whose text the user's steps change.
    // Writing it through assistive technology stays refused, as the missing editable text
    // interface tells. Without the state a screen reader may take the text for fixed: Orca 48
    // keeps it up to two seconds and speaks it in place of a step's new value.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? QString::number(Spin()->Value())
                                          : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return Spin()->Value(); }
    // The same as stepping to the value: clamped, and a change of the text fires OnChange.
    void setCurrentValue(const QVariant &value) override
    {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || std::isnan(number))
            return;
        const double limited = std::clamp(number, double(std::numeric_limits<int>::min()),
                                          double(std::numeric_limits<int>::max()));
        Spin()->setValue(int(std::lround(limited)));
    }
    QVariant maximumValue() const override { return Spin()->MaxValue(); }
    QVariant minimumValue() const override { return Spin()->MinValue(); }
    QVariant minimumStepSize() const override { return Spin()->Increment(); }

private:
    SpinEdit *Spin() const { return static_cast<SpinEdit *>(widget()); }

    FieldText text_;
};

// The spin edit's field, only there for the text, caret and selection events the field raises
// of itself: no part a screen reader shows (hidden, disabled, without focus, so that Orca passes
// over its events), and no text to edit. The spin edit tells what a screen reader needs.
class AccessibleSpinField : public QAccessibleWidget
{
public:
    explicit AccessibleSpinField(SpinField *field)
        : QAccessibleWidget(field, QAccessible::EditableText), text_(field)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(&text_);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State hidden;
        hidden.invisible = hidden.offscreen = hidden.disabled = true;
        return hidden;
    }

private:
    FieldText text_;
};

} // namespace

QAccessibleInterface *NewAccessibleSpinEdit(SpinEdit *spin)
{
    return new AccessibleSpinEdit(spin);
}

QAccessibleInterface *NewAccessibleSpinField(SpinField *field)
{
    return new AccessibleSpinField(field);
}

} // namespace trilines
