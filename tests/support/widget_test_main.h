#pragma once

#include <string>
#include <vector>

namespace trilines::test {

// Messages of the errors that escaped an event handler, in the order they were caught.
std::vector<std::string> &CaughtErrors();

} // namespace trilines::test
