/*
 * Calls a handler and passes what it throws to one sink shared by the whole program, or rethrows
 * it while that sink is empty.
 */
#include "controls/event_errors.h"

#include <utility>

namespace trilines {

namespace {

HandlerErrorSink &Sink()
{
    // Made at first use, so it exists however early it is set.
    static HandlerErrorSink sink;
    return sink;
}

} // namespace

void setHandlerErrorSink(HandlerErrorSink sink)
{
    Sink() = std::move(sink);
}

bool RaiseEvent(const std::function<void()> &raise)
{
    try {
        raise();
        return true;
    } catch (...) {
        if (!Sink())
            throw;
        Sink()(std::current_exception());
        return false;
    }
}

} // namespace trilines
