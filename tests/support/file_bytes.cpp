/*
 * Reads ordinary files and Qt resources alike, since QFile also accepts paths starting with ":/".
 */
#include "tests/support/file_bytes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace trilines::test {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace trilines::test
