#pragma once

namespace trilines {

// Builds Form1, shows it and runs the message loop until the window is closed. Returns the exit
// status.
int RunProgram();

} // namespace trilines
