#pragma once

class QAccessibleInterface;

namespace trilines {

class LinkStrip;

// The link strip as assistive technology sees it: a link named by its caption, whose press action
// is a click on the strip.
QAccessibleInterface *NewAccessibleLinkStrip(LinkStrip *strip);

} // namespace trilines
