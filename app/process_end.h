#pragma once

namespace trilines {

// Ends the process with `status` at once: no destructors or exit handlers run, but the output is
// flushed and, in a build with AddressSanitizer, its leak check is made as at a normal exit.
[[noreturn]] void EndProcess(int status);

} // namespace trilines
