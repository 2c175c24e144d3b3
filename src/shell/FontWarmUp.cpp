#include "shell/FontWarmUp.h"

#include <system_error>
#include <thread>

#if defined(VOVEVIR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace vv::shell {

namespace {
// Joined at the latest when the program ends, whichever way main() returns.
struct WarmUp {
    std::thread thread;
    ~WarmUp() {
        if (thread.joinable()) thread.join();
    }
};

std::thread& warmUp() {
    static WarmUp w;
    return w.thread;
}
} // namespace

void StartFontWarmUp() {
#if defined(VOVEVIR_HAVE_FONTCONFIG)
    // FcInit is safe beside other callers: whoever finishes second drops its copy. The toolkit's
    // own FcInit then finds the configuration in place.
    if (warmUp().joinable()) return;
    try {
        warmUp() = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        return; // no thread to be had: the toolkit reads the configuration when it needs it
    }
#if defined(__linux__)
    // Left alone, the scheduler tends to queue a new thread behind the one that made it, which
    // keeps its CPU busy for the whole start: the reading would begin milliseconds late. The
    // thread goes to any other CPU the process may use.
    cpu_set_t others;
    const int here = ::sched_getcpu();
    if (here >= 0 && ::sched_getaffinity(0, sizeof others, &others) == 0 && CPU_ISSET(here, &others)) {
        CPU_CLR(here, &others);
        if (CPU_COUNT(&others) > 0) ::pthread_setaffinity_np(warmUp().native_handle(), sizeof others, &others);
    }
#endif
#endif
}

void FinishFontWarmUp() {
    if (warmUp().joinable()) warmUp().join();
}

} // namespace vv::shell
