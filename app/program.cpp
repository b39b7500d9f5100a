#include "app/program.h"

#include "main_window/tform1.h"

#include <QApplication>

namespace trilines {

int RunProgram()
{
    TForm1 form;
    Form1 = &form;
    // A launcher's wish for a maximised or minimised start reaches the window manager, not the
    // program (its own rules, or _NET_WM_STATE / the WM_HINTS initial state set on the window);
    // left minimised, the window is not activated, so the first recalculation waits for it.
    form.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}

}  // namespace trilines
