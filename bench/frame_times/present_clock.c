// Preloaded into the desktop game by bench/frame_times/measure.py: writes the time of every presented frame
// (SDL_RenderPresent, or SDL_UpdateWindowSurface for a window the built-in rasteriser draws) in nanoseconds,
// one a line, to the file QUORVEL_PRESENT_LOG names.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note_present(void) {
    static FILE* out;
    if (!out) {
        const char* path = getenv("QUORVEL_PRESENT_LOG");
        if (!path || !(out = fopen(path, "w"))) return;
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(out);
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    note_present();
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int result = real(window);
    note_present();
    return result;
}
