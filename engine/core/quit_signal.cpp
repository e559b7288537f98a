#include "engine/core/quit_signal.hpp"

#include <SDL.h>
#include <signal.h>

#include <initializer_list>

namespace engine {

namespace {
volatile sig_atomic_t g_received = 0;

void on_quit_signal(int sig) {
    if (g_received && sig == SIGINT) {
        ::signal(SIGINT, SIG_DFL);
        ::raise(SIGINT);
        return;
    }
    g_received = 1;
}
}  // namespace

void QuitSignal::install() {
    // SDL would turn the same signals into its own quit event only while a window is open; ours covers a
    // headless run too, and one path for both is easier to trust.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT}) ::sigaction(sig, &action, nullptr);
}

bool QuitSignal::received() {
    return g_received != 0;
}

}  // namespace engine
