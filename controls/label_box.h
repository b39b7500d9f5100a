#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace trilines {

// A caption in an opaque box: the whole rectangle is filled with Color, then the caption is
// drawn from the top-left corner. With AutoSize on, the box takes the size of its caption's
// text in its font. It never takes the keyboard focus.
class LabelBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)

public:
    explicit LabelBox(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    int FontPixelSize() const { return font().pixelSize(); }
    void setFontPixelSize(int pixels);

    // The size of the caption's text: its advance width by TextHeight, both rounded up.
    QSize TextSize() const;
    // The height of a line of text as classic desktop controls measure it: the font's ascent
    // and descent, each rounded up to whole pixels.
    static int TextHeight(const QFont& font);
    QSize sizeHint() const override { return TextSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AdjustSize();

    QString caption_;
    bool autoSize_ = true;
    QColor color_ = Qt::white;
};

}  // namespace trilines
