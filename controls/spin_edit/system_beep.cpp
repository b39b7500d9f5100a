/*
 * Plays the beep through one replaceable function, kept in a static that is set up on first use
 * and shared by both calls.
 */
#include "controls/spin_edit/system_beep.h"

#include <QApplication>

#include <utility>

namespace trilines {

namespace {

std::function<void()> &CurrentSound()
{
    static std::function<void()> sound = [] { QApplication::beep(); };
    return sound;
}

} // namespace

void SystemBeep()
{
    CurrentSound()();
}

std::function<void()> ReplaceSystemBeep(std::function<void()> sound)
{
    return std::exchange(CurrentSound(), std::move(sound));
}

} // namespace trilines
