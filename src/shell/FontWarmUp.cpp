#include "shell/FontWarmUp.h"

#include <thread>

#if defined(VOVEVIR_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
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
    if (!warmUp().joinable()) warmUp() = std::thread([] { FcInit(); });
#endif
}

void FinishFontWarmUp() {
    if (warmUp().joinable()) warmUp().join();
}

} // namespace vv::shell
