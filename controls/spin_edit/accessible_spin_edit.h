#pragma once

class QAccessibleInterface;

namespace trilines {

class SpinEdit;
class SpinField;

// The spin edit as assistive technology sees it: a spin box with its value, range and the text of
// its field, as QSpinBox shows itself.
QAccessibleInterface *NewAccessibleSpinEdit(SpinEdit *spin);

// The spin edit's text field, hidden from screen readers: it is there only for the text, caret and
// selection events the field raises.
QAccessibleInterface *NewAccessibleSpinField(SpinField *field);

} // namespace trilines
