#include "main_window/decimal_separator.h"

#include <QLocale>

namespace trilines {

namespace {

// The numeric locale named by the environment, in the order POSIX reads it.
QLocale NumericLocale()
{
    for (const char *variable : { "LC_ALL", "LC_NUMERIC", "LANG" }) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::c();
}

} // namespace

std::string DecimalSeparatorFrom(const QString &decimalPoint)
{
    return decimalPoint.toUcs4().size() == 1 ? decimalPoint.toStdString() : ".";
}

const std::string &CurrentDecimalSeparator()
{
    static const std::string separator = DecimalSeparatorFrom(NumericLocale().decimalPoint());
    return separator;
}

} // namespace trilines
