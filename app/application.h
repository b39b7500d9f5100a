#pragma once

#include <QApplication>

namespace trilines {

// The program's application object. Its title comes from the executable's file name; an error
// that escapes an event handler is shown in a modal error box, and the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    QString Title() const { return applicationName(); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowError(const QString& message);
};

}  // namespace trilines
