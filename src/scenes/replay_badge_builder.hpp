#pragma once
// The replay's badge: a layer above the run with one line along the top of the screen.

#include <memory>

#include "hud/replay_badge.hpp"

/// Builds the badge, showing its first line.
std::unique_ptr<quorvel::ReplayBadge> build_replay_badge();
