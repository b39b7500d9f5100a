#pragma once

#include <functional>

namespace trilines {

// The desktop's default beep, sounded when a control refuses a key.
void SystemBeep();

// Replaces the sound (tests count beeps with it) and returns the one it replaced.
std::function<void()> ReplaceSystemBeep(std::function<void()> sound);

} // namespace trilines
