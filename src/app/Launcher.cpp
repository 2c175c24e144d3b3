// The vovevir command on Linux: a small launcher that loads the program from its library.
//
// Reading the font configuration is the largest single piece of a start (see shell/FontWarmUp.h),
// and the first window cannot be laid out before it is done. Linked into the program, the reading
// could begin only once the dynamic loader had mapped and relocated the toolkit's dozens of
// libraries, which takes about as long again. This launcher needs only the C library and the font
// library, so the reading begins about a millisecond after exec and runs while the program's
// library and the toolkit are loaded. It uses nothing of the C++ library on purpose: even that would
// be one more library to load before the reading could begin.

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "shell/OtherCpus.h"

namespace {

using ProgramMain = int (*)(int, char**, void (*)());

pthread_t reader;
bool reading = false;

void* readFontConfiguration(void*) {
    FcInit();
    return nullptr;
}

void startReading() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    cpu_set_t others;
    if (vv::shell::OtherCpus(others)) pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    // Without a thread the toolkit reads the configuration itself when it needs it.
    reading = pthread_create(&reader, &attributes, readFontConfiguration, nullptr) == 0;
    pthread_attr_destroy(&attributes);
}

// Called by the program before it lays out its first window, and here when it cannot start.
void finishReading() {
    if (reading) pthread_join(reader, nullptr);
    reading = false;
}

// The folder of this executable, from the kernel's own record of it (argv[0] may be a bare name
// found on PATH, or a link). False when it cannot be told.
bool ownFolder(char (&folder)[PATH_MAX]) {
    const ssize_t n = readlink("/proc/self/exe", folder, sizeof folder - 1);
    if (n <= 0) return false;
    folder[n] = '\0';
    char* slash = strrchr(folder, '/');
    if (!slash) return false;
    *slash = '\0';
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Only a start that opens a window needs the configuration; any option but --simulator[=DIR]
    // (--help, --version, a wrong one) is answered on the terminal.
    if (argc < 2 || strncmp(argv[1], "--simulator", 11) == 0) startReading();
    // Beside the launcher in the build tree; in lib/vovevir when installed.
    char here[PATH_MAX];
    const char* error = "the launcher's own folder cannot be told";
    void* program = nullptr;
    if (ownFolder(here)) {
        error = VOVEVIR_PROGRAM_LIBRARY " is neither beside the launcher nor in " VOVEVIR_PROGRAM_FROM_LAUNCHER;
        const char* const folders[] = {".", VOVEVIR_PROGRAM_FROM_LAUNCHER};
        for (const char* folder : folders) {
            char path[PATH_MAX];
            const int length = snprintf(path, sizeof path, "%s/%s/%s", here, folder, VOVEVIR_PROGRAM_LIBRARY);
            if (length <= 0 || length >= static_cast<int>(sizeof path) || access(path, F_OK) != 0) continue;
            program = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
            if (program) break;
            error = dlerror();
        }
    }
    const auto run = program ? reinterpret_cast<ProgramMain>(dlsym(program, "vovevir_program_main")) : nullptr;
    if (!run) {
        if (program) error = VOVEVIR_PROGRAM_LIBRARY " has no entry point";
        fprintf(stderr, "vovevir: the program cannot start: %s\n", error ? error : VOVEVIR_PROGRAM_LIBRARY " cannot be loaded");
        finishReading();
        return 127;
    }
    // The program waits for the reading where its first window needs it. One that ends before
    // (the player gave up choosing a simulator folder) leaves it to finish here, so the process
    // does not end halfway through it.
    const int status = run(argc, argv, &finishReading);
    finishReading();
    return status;
}
