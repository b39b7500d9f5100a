#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

namespace trilines {

// A one-line clickable strip, like a web link. A left-button press followed by a release
// inside the strip, on the text or beside it, raises OnClick. With Align set to Bottom its
// parent gives it its width and place. It shows the parent's background and is never a tab stop.
// Given a FontColor, its text is in it where that reads on the background, and otherwise in the
// shade of FontColor nearest to it that does.
class LinkStrip : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(AlignKind Align READ Align WRITE setAlign)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    enum class AlignKind { None, Bottom };
    Q_ENUM(AlignKind)

    explicit LinkStrip(QWidget *parent = nullptr);

    AlignKind Align() const { return align_; }
    void setAlign(AlignKind align) { align_ = align; }
    QColor FontColor() const { return fontColor_.value_or(palette().color(QPalette::WindowText)); }
    void setFontColor(const QColor &color);

signals:
    void OnClick(QObject *sender);

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void KeepTextReadable();

    AlignKind align_ = AlignKind::None;
    std::optional<QColor> fontColor_;
    bool pressed_ = false;
};

} // namespace trilines
