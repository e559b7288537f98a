#pragma once
// The one table of the game's scenes by their names.

#include <string>

namespace engine {
class SceneTree;
}

/// The menu scene's name.
inline constexpr const char* k_start_scene = "Scenes&Scripts/StartScene";
/// The run scene's name.
inline constexpr const char* k_run_scene = "Scenes&Scripts/Main";
/// The credits scene's name.
inline constexpr const char* k_credits_scene = "Scenes&Scripts/Credits";

/// Registers every scene of the game with the tree.
void register_game_scenes(engine::SceneTree& tree);

/// The registered name a person's short name stands for ("menu", "run", "credits", "gallery", "arena");
/// any other name comes back as it is.
std::string full_scene_name(const std::string& name);

/// The scene to open when the command line names none: the menu when it exists, else a run, else nothing.
const char* default_scene_name(const engine::SceneTree& tree);
