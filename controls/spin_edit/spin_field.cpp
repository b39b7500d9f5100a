#include "controls/spin_edit/spin_field.h"

#include "controls/spin_edit/system_beep.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace trilines {

namespace {

// Accepts only the text the spin edit wrote, so that every editing path of QLineEdit (context
// menu, middle-click paste, Ctrl+K and the like) is undone before it shows.
class FixedTextValidator : public QValidator
{
public:
    using QValidator::QValidator;

    void setText(const QString &text) { text_ = text; }

    State validate(QString &input, int &) const override
    {
        return input == text_ ? Acceptable : Invalid;
    }

private:
    QString text_;
};

bool IsRefusedKey(const QKeyEvent &event)
{
    const QString text = event.text();
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    return !text.isEmpty() && text.front().unicode() >= 32;
}

QString MenuText(const QString &label, QKeySequence::StandardKey key)
{
    return label + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

SpinField::SpinField(QWidget *parent) : QLineEdit(parent), validator_(new FixedTextValidator(this))
{
    setFrame(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(validator_);
    setAcceptDrops(false);
}

void SpinField::ShowText(const QString &text)
{
    static_cast<FixedTextValidator *>(validator_)->setText(text);
    setText(text);
}

void SpinField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        emit StepRequested(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    if (IsRefusedKey(*event)) {
        event->accept();
        SystemBeep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinField::mousePressEvent(QMouseEvent *event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(event);
}

// QLineEdit pastes the selection on a middle-button release and announces the insertion to
// assistive technology before the validator takes it back; a refused paste must leave no trace.
void SpinField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void SpinField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another application or opening a menu does not leave the control.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit FocusLeft();
}

void SpinField::contextMenuEvent(QContextMenuEvent *event)
{
    // Only what leaves the text as it is.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copyAction = menu->addAction(MenuText(QLineEdit::tr("&Copy"), QKeySequence::Copy),
                                          this, &QLineEdit::copy);
    copyAction->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction *selectAllAction =
            menu->addAction(MenuText(QLineEdit::tr("Select All"), QKeySequence::SelectAll), this,
                            &QLineEdit::selectAll);
    selectAllAction->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
}

} // namespace trilines
