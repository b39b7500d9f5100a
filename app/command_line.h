#pragma once

#include <optional>

namespace trilines {

// Answers --help (-h, -?) and --version (-v) on standard output, before any display is needed,
// and returns the exit status then; nothing for any other command line, which is Qt's alone.
std::optional<int> AnswerCommandLine(int argc, char **argv);

} // namespace trilines
