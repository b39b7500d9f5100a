#pragma once

#include <exception>
#include <functional>

namespace trilines {

// Qt's own event delivery is built without unwinding support, so an error thrown by one of our
// handlers must never travel back through it. Our controls raise their events through
// RaiseEvent, which hands such an error to the application, the way the classic toolkit catches
// errors where it dispatches an event.
using HandlerErrorSink = std::function<void(std::exception_ptr)>;

void setHandlerErrorSink(HandlerErrorSink sink);

// Runs `raise`; false when it threw. Without a sink the error goes on to the caller.
bool RaiseEvent(const std::function<void()> &raise);

} // namespace trilines
