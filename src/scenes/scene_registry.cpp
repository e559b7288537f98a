#include "scenes/scene_registry.hpp"

#include "engine/core/scene_tree.hpp"
#include "scenes/credits_builder.hpp"
#include "scenes/engine_gallery.hpp"
#include "scenes/graphics_settings_builder.hpp"
#include "scenes/main_scene_builder.hpp"
#include "scenes/test_arena_builder.hpp"

void register_game_scenes(engine::SceneTree& tree) {
    register_main_scene(tree);
    register_credits_scene(tree);
    register_graphics_settings_scene(tree);
    register_test_arena(tree);
    register_engine_gallery(tree);
}

const char* default_scene_name(const engine::SceneTree& tree) {
    for (const char* name : {k_start_scene, k_main_scene})
        if (tree.has_scene(name)) return name;
    return nullptr;
}
