#pragma once

#include <QObject>
#include <QString>

namespace trilines {

// Gives the window's controls the fonts of the window description while it lives, each the
// moment the description sets it, so that a text set next (a memo's lines) is laid out once, in
// the font it keeps:
// - a height in pixels, as the classic desktop gives it, from the dynamic property FontPixelSize
//   (Qt Designer's font property knows only points);
// - `substitute` where a font names `face` and Qt cannot draw that face (not installed, or no
//   character map Qt reads), which would have Qt search the machine's fonts for each character.
class DescriptionFonts : public QObject
{
public:
    DescriptionFonts(const QString &face, const QString &substitute);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QString face_;
    QString substitute_;
    QString drawn_;
};

} // namespace trilines
