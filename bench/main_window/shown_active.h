#pragma once

#include <QTest>
#include <QWidget>

namespace trilines::bench {

// Shows the window and waits until the window system has activated it, as at a user's start;
// false if it never was.
inline bool ShowActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace trilines::bench
