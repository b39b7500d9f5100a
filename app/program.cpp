#include "app/program.h"

#include "main_window/tform1.h"

#include <QApplication>

namespace trilines {

int RunProgram()
{
    TForm1 form;
    Form1 = &form;
    form.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}

}  // namespace trilines
