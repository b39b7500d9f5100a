/*
 * Turns a path into a title by string operations alone.
 */
#include "app/application_title.h"

namespace trilines {

QString ApplicationTitle(const QString &executablePath)
{
    const QString fileName = executablePath.section(u'/', -1);
    const QString name = fileName.section(u'.', 0, 0);
    // A high surrogate opens a two-unit character, so both units are kept as they are.
    const qsizetype first = !name.isEmpty() && name.front().isHighSurrogate() ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

} // namespace trilines
