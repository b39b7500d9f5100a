#pragma once

#include <QApplication>
#include <QTranslator>

#include <exception>

namespace trilines {

// The program's application object. Its title comes from the executable's file name; an error
// that escapes an event handler is shown in a modal error box, and the program goes on. Qt's own
// texts (edit menus, the error box's button) come in the user's language; the program's own stay
// English. Assistive technology sees our controls for what they are.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    QString Title() const { return applicationName(); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void ShowError(std::exception_ptr error);

    QTranslator qtTranslator_;
};

} // namespace trilines
