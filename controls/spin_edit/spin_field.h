#pragma once

#include <QLineEdit>

class QValidator;

namespace trilines {

// The text field of a SpinEdit. It refuses every edit by the user: typed characters, Backspace
// and Enter (with a beep), paste, cut, deletion, drops. Up and Down ask for a step; the other
// control keys keep their meaning, so the text can still be selected and copied.
class SpinField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SpinField(QWidget *parent = nullptr);

    // The only way the text changes.
    void ShowText(const QString &text);

signals:
    void StepRequested(int direction); // +1 up, -1 down
    void FocusLeft(); // to another control

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QValidator *validator_; // accepts only the shown text
};

} // namespace trilines
