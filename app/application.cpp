#include "app/application.h"

#include "app/application_title.h"
#include "controls/accessible_controls.h"
#include "controls/event_errors.h"

#include <QAccessible>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>

namespace trilines {

namespace {

// Told that the icon is a PNG, and not to guess, Qt reads it with its own decoder: a reader left
// to guess loads every image plugin installed to ask each whether it reads the file.
QImage ReadIcon()
{
    QImageReader icon(QStringLiteral(":/icons/trilines-32.png"), "png");
    icon.setAutoDetectImageFormat(false);
    return icon.read();
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The title goes into the application name, not the display name: Qt appends a display
    // name to every window caption, and the window's caption is its own.
    setApplicationName(ApplicationTitle(applicationFilePath()));
    setDesktopFileName(QStringLiteral("org.example.Trilines"));
    setWindowIcon(QIcon(QPixmap::fromImage(ReadIcon())));
    // The languages of the user's messages (LANGUAGE, LC_MESSAGES, LANG), in the order given. A
    // right-to-left language would mirror the window, whose layout and texts are fixed.
    setLayoutDirection(Qt::LeftToRight);
    if (qtTranslator_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&qtTranslator_);
    setHandlerErrorSink([this](std::exception_ptr error) { ShowError(error); });
    QAccessible::installFactory(AccessibleControl);
}

Application::~Application()
{
    setHandlerErrorSink({});
}

// The last resort for an error that one of our controls did not catch where it raised its event.
bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowError(std::current_exception());
    }
    return false;
}

void Application::ShowError(std::exception_ptr error)
{
    QString message = tr("An unknown error occurred.");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &known) {
        message = QString::fromUtf8(known.what());
    } catch (...) {
    }
    QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok);
    box.exec();
}

} // namespace trilines
