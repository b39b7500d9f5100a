#pragma once

#include <QString>

namespace trilines {

// The title a program takes from its executable's file name: the folder dropped, the name cut at
// its first dot, every character after the first in lower case ("/opt/ABC.EXE" gives "Abc").
QString ApplicationTitle(const QString &executablePath);

} // namespace trilines
