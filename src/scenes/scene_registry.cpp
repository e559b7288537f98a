#include "scenes/scene_registry.hpp"

#include "engine/core/scene_tree.hpp"

void register_game_scenes(engine::SceneTree& tree) { (void)tree; }

const char* default_scene_name(const engine::SceneTree& tree) {
    for (const char* name : {k_start_scene, k_main_scene})
        if (tree.has_scene(name)) return name;
    return nullptr;
}
