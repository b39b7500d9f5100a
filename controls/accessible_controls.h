#pragma once

namespace trilines {

// Makes assistive technology see the window's own controls for what they are: a SpinEdit as a
// spin box with its value and range, a LinkStrip as a link that can be pressed and an ImageBox
// as a graphic. Every such control calls this when it is made; the first call installs the
// interfaces, later calls do nothing.
void UseAccessibleControls();

} // namespace trilines
