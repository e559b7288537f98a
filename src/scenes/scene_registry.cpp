/*
 * Fills the scene tree with the game's scenes and resolves the names used to open them.
 * Registration is left to each scene's own builder, while the lookups deal in names alone.
 * default_scene_name asks the tree what it holds, so it is useful only after registration.
 */
#include "scenes/scene_registry.hpp"

#include <utility>

#include "engine/core/scene_tree.hpp"
#include "scenes/credits_builder.hpp"
#include "scenes/engine_gallery.hpp"
#include "scenes/graphics_settings_builder.hpp"
#include "scenes/run_scene_builder.hpp"
#include "scenes/start_scene_builder.hpp"
#include "scenes/test_arena_builder.hpp"

void register_game_scenes(engine::SceneTree& tree) {
    register_start_scene(tree);
    register_run_scene(tree);
    register_credits_scene(tree);
    register_graphics_settings_scene(tree);
    register_test_arena(tree);
    register_engine_gallery(tree);
}

std::string full_scene_name(const std::string& name) {
    static const std::pair<const char*, const char*> k_short[] = {{"menu", k_start_scene},
                                                                  {"run", k_run_scene},
                                                                  {"credits", k_credits_scene},
                                                                  {"gallery", k_engine_gallery_scene},
                                                                  {"arena", k_test_arena_scene}};
    // The match is exact and case-sensitive: "run" gives k_run_scene, while "Run" comes back
    // unchanged.
    for (const auto& [short_name, full] : k_short)
        if (name == short_name) return full;
    return name;
}

const char* default_scene_name(const engine::SceneTree& tree) {
    // The order is the preference: the run is considered only when the menu is not registered.
    // With neither present the result is null, which callers must check for.
    for (const char* name : {k_start_scene, k_run_scene})
        if (tree.has_scene(name)) return name;
    return nullptr;
}
