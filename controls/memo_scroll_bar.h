#pragma once

#include <QScrollBar>

namespace trilines {

// The vertical scroll bar of a Memo. The memo sets the bar's page step to the number of lines in
// view after every edit, so a report that is cleared and appended line by line changes it seven
// times. While there is nothing to scroll the page step changes nothing on screen, and this bar
// leaves itself as it is then instead of repainting, which costs more than the whole report.
class MemoScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit MemoScrollBar(QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
};

} // namespace trilines
