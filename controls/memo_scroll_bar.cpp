#include "controls/memo_scroll_bar.h"

namespace trilines {

MemoScrollBar::MemoScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) { }

// With an empty range the slider fills the whole groove, whatever the steps.
void MemoScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderStepsChange && minimum() == maximum())
        return;
    QScrollBar::sliderChange(change);
}

} // namespace trilines
