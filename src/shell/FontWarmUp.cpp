/*
 * Holds the launcher's wait function until the first finish call runs it and clears it.
 */
#include "shell/FontWarmUp.h"

namespace vv::shell {

namespace {
void (*finishing)() = nullptr;
} // namespace

void AdoptFontWarmUp(void (*finish)()) {
    finishing = finish;
}

void FinishFontWarmUp() {
    if (!finishing) return;
    finishing();
    finishing = nullptr;
}

} // namespace vv::shell
