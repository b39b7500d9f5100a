#pragma once

#include <QtGlobal>

namespace trilines::test {

// Before the application object: the offscreen platform, unless QT_QPA_PLATFORM names one (as
// ctest's environment and tools/benchmarks do). A test program is also run by the build, to list
// its tests, and a benchmark by hand, neither with a display to rely on. An empty value leaves
// Qt to choose as if unset, so it counts as unset here too.
inline void UseOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace trilines::test
