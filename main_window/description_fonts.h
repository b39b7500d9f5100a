#pragma once

#include <QObject>
#include <QString>

namespace trilines {

// Gives the window's controls the fonts of the window description while it lives, as they are
// built from it.
//
// The description gives font heights in pixels, as the classic desktop does. Qt Designer's font
// property knows only points, so the description gives each height as a dynamic property,
// FontPixelSize, applied to its widget the moment it is set: a text set next (a memo's lines) is
// then laid out once, in its own size, and no font is loaded in the default size only to be
// replaced.
//
// Where the description's `face` cannot be drawn, because it is not installed or Qt cannot read
// its characters, a font that names it names `substitute` instead, the moment it is set: a text
// control would otherwise lay its text out in that face first, and Qt would search the machine's
// fonts for each character.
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
