#pragma once

#include <QByteArray>
#include <QString>

namespace trilines::test {

// The whole of a file or a resource; a file that does not open fails the test and reads as empty.
QByteArray FileBytes(const QString &path);

} // namespace trilines::test
