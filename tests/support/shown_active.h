#pragma once

#include <QTest>
#include <QWidget>

namespace trilines::test {

// Shows the window and waits until the window system has activated it, as the user finds the
// program's window at the start; false if it never was.
inline bool ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace trilines::test
