#pragma once
// Puts the game together: storage, log, translations, autoloads, scenes, window, audio, report, and runs it.

#include "app/launch_options.hpp"

/// Runs the game with the given options and returns the process exit code.
int run_game(const LaunchOptions& options);
