#pragma once

#include <QWidget>

#include <optional>

namespace trilines {

class SpinButtons;
class SpinField;

// An integer field with a pair of arrow buttons inside its right end. Steps happen on release
// over an arrow (and by timer while held), and by the Up and Down keys; typing is refused.
// The text is the value: whatever it holds, typed or stepped, is read once as it changes.
class SpinEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)

public:
    explicit SpinEdit(QWidget *parent = nullptr);
    ~SpinEdit() override;

    int MinValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }
    void setIncrement(int value) { increment_ = value; }

    // The whole number the text holds, or MinValue when it holds none; never clamped.
    int Value() const;
    // Clamps into [MinValue, MaxValue]; when the text changes, OnChange fires once afterwards.
    void setValue(int value);

    // The arrows, in this widget's coordinates: where they are painted and take their clicks.
    struct Arrows
    {
        QRect up;
        QRect down;
    };
    Arrows ArrowRects() const;

    // The text field's answers, in this widget's coordinates; no input method is enabled.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void OnChange(QObject *sender);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int Clamped(int value) const;
    void Step(int direction);
    void ClampAfterLeaving();

    SpinField *field_;
    SpinButtons *buttons_;
    std::optional<int> number_; // the whole number the text holds, if any
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};

} // namespace trilines
