#include "main_window/form.h"

#include "controls/event_errors.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace trilines {

namespace {

// A screen reader announces the form as a window with its caption, as it does other main windows.
QAccessibleInterface* FormInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

// The window description asks for the classic desktop face; Liberation Sans has Arial's metrics
// and is always installed with the program, so every machine draws the same text.
Form::Form(QWidget* parent) : QWidget(parent) {
    static const bool accessible = (QAccessible::installFactory(FormInterface), true);
    (void)accessible;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void Form::setFontPixelSize(int pixels) {
    QFont sized = font();
    sized.setPixelSize(pixels);
    setFont(sized);
}

QPoint Form::CentredTopLeft(const QRect& screen, QSize frame) {
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                                     std::max(0, (screen.height() - frame.height()) / 2));
}

void Form::Centre() {
    centredFrame_ = frameGeometry().size();
    move(CentredTopLeft(QGuiApplication::primaryScreen()->geometry(), centredFrame_));
}

void Form::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        Centre();
    }
    QWidget::showEvent(event);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        // The window manager's frame is known only once the window is on screen.
        if (frameGeometry().size() != centredFrame_)
            Centre();
        const bool handled = QWidget::event(event);
        RaiseEvent([this] { emit OnActivate(this); });
        return handled;
    }
    return QWidget::event(event);
}

}  // namespace trilines
