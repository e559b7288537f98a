// Preloaded into the desktop game by bench/frame_times/measure.py: writes the time of every presented frame
// (SDL_RenderPresent) in nanoseconds, one a line, to the file QUORVEL_PRESENT_LOG names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static FILE* out;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!out) {
        const char* path = getenv("QUORVEL_PRESENT_LOG");
        if (!path || !(out = fopen(path, "w"))) return;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(out);
}
