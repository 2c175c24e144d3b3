#include "shell/FreedMemory.h"

#include <cstdlib> // which C library this is (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vv::shell {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    (void)malloc_trim(0); // whether anything was returned makes no difference to the caller
#endif
}

} // namespace vv::shell
