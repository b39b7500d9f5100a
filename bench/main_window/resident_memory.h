#pragma once

#include <QByteArray>
#include <QFile>

namespace trilines::bench {

// The process's resident memory (VmRSS) in kilobytes, or -1 where /proc does not tell it.
inline long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

} // namespace trilines::bench
