#include "app/program.h"

#include "main_window/tform1.h"

#include <QApplication>

namespace trilines {

int RunProgram()
{
    TForm1 form;
    // On X11 a launcher's wish for a maximised or minimised start goes to the window manager,
    // not to the program: its per-application rules map the window maximised or iconic. Left
    // iconic, the window is not activated, so the first recalculation waits for the restore.
    form.show();
    return QApplication::exec();
}

} // namespace trilines
