// Quorvel: the executable is a thin shell over the game library.

#include <cstdio>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"

// A failed parse reports on stderr and exits with 2 before the options are dereferenced. Help and
// version print to stdout and exit with 0, help winning when both are set.
int main(int argc, char** argv) {
    LaunchParse parsed = parse_launch_options(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "quorvel: %s\n%s", parsed.error.c_str(), launch_usage());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(launch_usage(), stdout);
        return 0;
    }
    if (parsed.options->version) {
        std::printf("quorvel %s\n", QUORVEL_VERSION_STRING);
        return 0;
    }
    return run_game(*parsed.options);
}
