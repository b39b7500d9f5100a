#pragma once

#include <QSize>
#include <QWidget>

namespace trilines {

// The surface the controls lie on, inside the window's scroll area. Its content reaches to the
// right and bottom edges of its unaligned controls plus the heights of the strips aligned to its
// bottom; it is never smaller than that, so the scroll area shows scroll bars when the window is.
// Bottom-aligned strips span its whole width along its bottom edge.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent = nullptr);

    QSize ContentSize() const;
    QSize sizeHint() const override { return ContentSize(); }
    QSize minimumSizeHint() const override { return ContentSize(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace trilines
