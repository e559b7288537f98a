#pragma once
// The menu scene "Scenes&Scripts/StartScene": the background, the main menu, the mode chooser, the notes,
// missions and shop screens, the swipe detector, the notices and the exit notice.

#include <memory>

#include "engine/core/math.hpp"

namespace engine {
class SceneTree;
}

namespace quorvel {
class StartScene;
}

/// Values of the menu scene set in the scene.
struct StartSceneLayout {
    /// Shows the main menu's logs button.
    bool enable_debug_texts = false;
    /// The start button opens the mode chooser (otherwise it starts STORY at once).
    bool enable_flex_modes = true;
    /// Seconds a screen slide lasts.
    double move_time = 0.5;
    /// Seconds the mode chooser's zoom lasts.
    double zoom_time = 0.35;
    /// Back requests that quit.
    int exit_press_q = 2;
    /// Seconds the exit notice stays.
    double exit_notice_time = 2.5;
    /// Font size of the exit notice (a longer translation shrinks to its plate).
    int exit_notice_font = 40;
    /// Size of the exit notice's plate.
    engine::Vec2 exit_notice_size{1040.0f, 110.0f};
    /// Room between the exit notice and the bottom of the view: below the level plate, and below the
    /// graphics chooser's button on the first start.
    float exit_notice_bottom = 14.0f;
};

/// Builds a whole menu scene.
std::unique_ptr<quorvel::StartScene> build_start_scene(const StartSceneLayout& layout = {});

/// Registers the menu scene under its name.
void register_start_scene(engine::SceneTree& tree);
