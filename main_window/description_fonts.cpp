#include "main_window/description_fonts.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QVariant>
#include <QWidget>

namespace trilines {

namespace {

// A face that is not installed costs one look into Qt's font database, for that family alone.
// An installed one may still have no character map that Qt reads (Wine's bitmap faces): Qt
// would draw each character in another face.
bool Drawable(const QString &face)
{
    if (QFontDatabase::styles(face).isEmpty())
        return false;
    const QRawFont raw = QRawFont::fromFont(QFont(face), QFontDatabase::Latin);
    return raw.familyName() == face && raw.supportsCharacter(QLatin1Char('0'));
}

} // namespace

DescriptionFonts::DescriptionFonts(const QString &face, const QString &substitute)
    : face_(face), substitute_(substitute)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool DescriptionFonts::eventFilter(QObject *object, QEvent *event)
{
    if (!object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    if (event->type() == QEvent::FontChange && widget->font().family() == face_) {
        if (drawn_.isEmpty())
            drawn_ = Drawable(face_) ? face_ : substitute_;
        // Set again from here, the font reaches the widget's own handling in a face it can draw.
        if (drawn_ != face_) {
            QFont drawable = widget->font();
            drawable.setFamily(drawn_);
            widget->setFont(drawable);
        }
    } else if (event->type() == QEvent::DynamicPropertyChange
               && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName()
                       == "FontPixelSize") {
        QFont sized = widget->font();
        sized.setPixelSize(widget->property("FontPixelSize").toInt());
        widget->setFont(sized);
    }
    return false;
}

} // namespace trilines
