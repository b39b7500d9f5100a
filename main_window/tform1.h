#pragma once

#include "controls/form/form.h"
#include "triangle/solution.h"
#include "ui_tform1.h"

#include <QRect>

#include <optional>

namespace trilines {

// The program's only window, built from its description (tform1.ui), whose controls it holds
// as its own members. The handlers are bound to the controls' events there.
class TForm1 : public Form, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

public slots:
    void FormActivate(QObject *Sender);
    void StaticText1Click(QObject *Sender);
    void LengthChange(QObject *Sender);

public:
    trilines::Lengths Lengths{}; // the values of the last recalculation

private:
    std::optional<QRect> figure_; // the pixels of the sketch's figure, once drawn
};

} // namespace trilines
