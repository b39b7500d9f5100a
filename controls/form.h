#pragma once

#include <QPoint>
#include <QRect>
#include <QMargins>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

namespace trilines {

class FrameAnnouncementWatch;

// A top-level window in the manner of a classic desktop form: its size is the client size, it
// is centred on the primary screen when first shown and left where the user puts it afterwards,
// and it raises OnActivate once: when the keyboard focus first enters it or when it is first on
// screen in its normal or maximised state, whichever comes first.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // A frame larger than the screen keeps to the screen's top-left corner, where its title bar
    // stays in reach.
    static QPoint CentredTopLeft(const QRect &screen, QSize frame);

signals:
    // A program with one form sees its form activated once: later activations come back from
    // other programs or from message boxes, which are not forms. Where the window manager does
    // not activate a new window, the form counts as activated when it is first on screen, so
    // that nobody sees it before its first activation.
    void OnActivate(QObject *sender);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool ShownNormally() const;
    QSize FittedSize(QSizeF room, qreal ratio) const;
    void Centre();
    void CentreOnceTheFrameIsKnown();
    void FirstActivation();

    // How long a window waits at most for a busy window manager's word on its frame, in ms. The
    // wait costs nothing where the window manager handles requests in order: it would map the
    // window only after answering.
    static constexpr int FrameAnswerPatience = 1000;

    bool placed_ = false;
    bool awaitingFrame_ = false;
    bool answeredNoFrame_ = false;
    std::unique_ptr<FrameAnnouncementWatch> frameWatch_;
    bool activated_ = false;
    bool drawnActive_ = false;
    QSize designSize_;
    QMargins centredMargins_;
    // The sizes the window has had from this form: as first made, as described, as centred.
    std::vector<QSize> ownSizes_;
};

} // namespace trilines
