#pragma once

#include "controls/image_box.h"
#include "controls/label_box.h"
#include "controls/link_strip.h"
#include "controls/memo.h"
#include "controls/spin_edit.h"
#include "main_window/form.h"
#include "triangle/solution.h"

namespace trilines {

// The program's only window, built from its description (tform1.ui). The handlers are bound
// to the controls' events there.
class TForm1 : public Form
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    LinkStrip *StaticText1;
    ImageBox *Image1;
    ImageBox *Image2;
    LabelBox *Label1;
    LabelBox *Label2;
    LabelBox *Label3;
    Memo *Memo2;
    Memo *Memo1;
    SpinEdit *L1;
    SpinEdit *L2;
    SpinEdit *L3;

public slots:
    void FormActivate(QObject *Sender);
    void StaticText1Click(QObject *Sender);
    void LengthChange(QObject *Sender);

public:
    trilines::Lengths Lengths{}; // the values of the last recalculation
};

// The single instance, made at program start.
extern TForm1 *Form1;

} // namespace trilines
