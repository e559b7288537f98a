#pragma once
// Creates the state autoloads G and D under the tree's root.

namespace engine {
class SceneTree;
}

namespace quorvel {

/// Adds "G" (which loads the save and sets the locale at once) and then "D", and hands G's named
/// fields to the run report. Call after the user data directory is set and before the first scene.
void add_state_autoloads(engine::SceneTree& tree);

}  // namespace quorvel
