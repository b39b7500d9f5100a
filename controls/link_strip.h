#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace trilines {

// A one-line clickable strip, like a web link. A left-button press followed by a release
// inside the strip, on the text or beside it, raises OnClick. With AutoSize on its height is the
// text's height (TextHeight) plus 4 pixels; with Align set to Bottom its parent gives it its
// width and place. It shows the parent's background and is never a tab stop.
class LinkStrip : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(AlignKind Align READ Align WRITE setAlign)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)

public:
    enum class AlignKind { None, Bottom };
    Q_ENUM(AlignKind)

    explicit LinkStrip(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    AlignKind Align() const { return align_; }
    void setAlign(AlignKind align) { align_ = align; }
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    int FontPixelSize() const { return font().pixelSize(); }
    void setFontPixelSize(int pixels);

    QSize sizeHint() const override;
    // The height of a line of text as classic desktop controls measure it: the font's ascent
    // and descent, each rounded up to whole pixels.
    static int TextHeight(const QFont& font);

signals:
    void OnClick(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AdjustSize();

    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    AlignKind align_ = AlignKind::None;
    bool autoSize_ = true;
    QColor fontColor_ = Qt::black;
    bool pressed_ = false;
};

}  // namespace trilines
