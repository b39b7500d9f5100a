#include "app/application.h"

#include "app/application_title.h"

#include <QMessageBox>

#include <exception>

namespace trilines {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title goes into the application name, not the display name: Qt appends a display
    // name to every window caption, and the window's caption is its own.
    setApplicationName(ApplicationTitle(applicationFilePath()));
    setDesktopFileName(QStringLiteral("org.example.Trilines"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(tr("An unknown error occurred."));
    }
    return false;
}

void Application::ShowError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok);
    box.exec();
}

}  // namespace trilines
