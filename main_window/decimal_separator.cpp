#include "main_window/decimal_separator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QPointer>

namespace trilines {

namespace {

// The numeric locale named by the environment, in the order Qt and POSIX read it. Qt caches
// QLocale::system() for the life of the process, so a change is read here from the source.
QLocale NumericLocale()
{
    for (const char *variable : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::c();
}

std::string separator = ".";

// Re-reads the separator when the application object receives a locale change.
class LocaleChangeWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange)
            separator = DecimalSeparatorFrom(NumericLocale().decimalPoint());
        return false;
    }
};

QPointer<LocaleChangeWatch> watch;

} // namespace

std::string DecimalSeparatorFrom(const QString &decimalPoint)
{
    return decimalPoint.toUcs4().size() == 1 ? decimalPoint.toStdString() : ".";
}

const std::string &CurrentDecimalSeparator()
{
    if (!watch) {
        separator = DecimalSeparatorFrom(NumericLocale().decimalPoint());
        if (QCoreApplication *application = QCoreApplication::instance()) {
            watch = new LocaleChangeWatch(application);
            application->installEventFilter(watch);
        }
    }
    return separator;
}

} // namespace trilines
