#pragma once
// Left alone, the scheduler tends to queue a new thread behind the one that made it, and at the
// start that one is busy for many milliseconds: work handed to a thread so that it runs beside the
// start would begin late. Such a thread goes to any other CPU the process may use. Header only and
// free of the C++ library, for the launcher (app/Launcher.cpp) too.

#if defined(__linux__)
#include <sched.h>

namespace vv::shell {

// The CPUs the process may use but the one the caller runs on. False when there is no other.
inline bool OtherCpus(cpu_set_t& others) {
    const int here = ::sched_getcpu();
    if (here < 0 || ::sched_getaffinity(0, sizeof others, &others) != 0 || !CPU_ISSET(here, &others)) return false;
    CPU_CLR(here, &others);
    return CPU_COUNT(&others) > 0;
}

} // namespace vv::shell
#endif
