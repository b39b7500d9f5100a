#pragma once

#include <QLineEdit>

namespace trilines {

class FixedTextValidator;

// The text field of a SpinEdit. Unless made editable it refuses every edit by the user: typed
// characters, Backspace and Enter (with a beep), paste, cut, deletion, drops. Up and Down ask for
// a step; the other control keys keep their meaning, so the text can still be selected and copied.
// Editable, it takes digits and signs and the usual editing; other characters beep.
class SpinEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit SpinEditor(QWidget* parent = nullptr);

    // The only way the text changes unless the field is editable.
    void ShowText(const QString& text);
    void SetEditable(bool editable);

signals:
    void StepRequested(int direction);  // +1 up, -1 down
    void Left();                         // the focus moved to another control

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    FixedTextValidator* validator_;
    bool editable_ = false;
};

}  // namespace trilines
