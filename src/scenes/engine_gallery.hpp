#pragma once
// A scene that shows every drawable and control of the engine at work, for eyes and for screenshot tests.

namespace engine {
class SceneTree;
}

/// The gallery scene's name.
inline constexpr const char* k_engine_gallery_scene = "EngineGallery";

/// Registers the gallery scene with the tree.
void register_engine_gallery(engine::SceneTree& tree);
