#pragma once
// Builds the first-start graphics chooser "Scenes&Scripts/GraphicsSettings" with its own item catalogue,
// whose emitters serve as the samples.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/graphics_settings.hpp"

namespace engine {
class SceneTree;
}  // namespace engine

/// The chooser's scene name.
inline constexpr const char* k_graphics_settings_scene = "Scenes&Scripts/GraphicsSettings";

/// Values of the graphics chooser set in the scene (reference units).
struct GraphicsSettingsLayout {
    /// Size of the plate at the top with the slider and the description.
    engine::Vec2 plate_size{1200.0f, 380.0f};
    /// Top of the plate.
    float plate_y = 40.0f;
    /// Width of the level slider.
    float slider_width = 560.0f;
    /// Width of the confirm button.
    float button_width = 380.0f;
    /// Room between the confirm button's bottom and the screen's bottom, above the menu's exit notice.
    float button_bottom = 150.0f;
    /// Opacity of the dark backdrop.
    float dark_alpha = 0.78f;
    /// Scale of the samples.
    float sample_scale = 0.5f;
};

/// The chooser, ready to add under the main menu; it slides in when it enters the tree.
std::unique_ptr<quorvel::GraphicsSettings> build_graphics_settings(const GraphicsSettingsLayout& layout = {});
/// Registers the chooser as a scene, so it can also be opened on its own.
void register_graphics_settings_scene(engine::SceneTree& tree);
