#pragma once

#include "controls/form/frame_placement.h"

#include <QWidget>

namespace trilines {

// A top-level window in the manner of a classic desktop form: its size is the client size, it
// is centred on the primary screen when first shown and left where the user puts it afterwards,
// and it raises OnActivate once.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

signals:
    // Once: when the keyboard focus first enters the form, or when it is first on screen in its
    // normal or maximised state, whichever comes first. Later activations come back from other
    // programs or from message boxes, which are not forms; and where the window manager does not
    // activate a new window, nobody sees the form before its first activation.
    void OnActivate(QObject *sender);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void RepaintControlsOnce();
    void FirstActivation();

    FramePlacement placement_;
    bool activated_ = false;
    bool repainted_ = false;
};

} // namespace trilines
