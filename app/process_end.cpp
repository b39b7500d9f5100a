/*
 * Does by hand the parts of a normal exit still wanted, then skips the rest.
 */
#include "app/process_end.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#  define TRILINES_LEAK_CHECK
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define TRILINES_LEAK_CHECK
#  endif
#endif
#ifdef TRILINES_LEAK_CHECK
#  include <sanitizer/lsan_interface.h>
#endif

namespace trilines {

void EndProcess(int status)
{
#ifdef TRILINES_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    // Null flushes every open output stream; _Exit may drop what is still buffered.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace trilines
