#pragma once
// Builds the credits scene "Scenes&Scripts/Credits" and registers it with the tree.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "menus/credits.hpp"

namespace engine {
class SceneTree;
}

/// One decoration of the credits' backdrop, placed on the reference screen.
struct CreditsDecoration {
    engine::Vec2 position;  ///< centre on the 1920 x 1080 reference screen
    float scale;            ///< size factor of the picture
    bool flapping;          ///< true: winged underpants; false: a spinning star
};

/// Values of the credits scene set in the scene (reference pixels, scaled by the screen's width ratio).
struct CreditsLayout {
    /// Width of the scrolling column.
    float column_width = 1400.0f;
    /// Room between two lines of the column.
    float separation = 14.0f;
    /// Speed of the roll, pixels per second.
    float scroll_speed = 60.0f;
    /// Font size of the headline and the closing thanks.
    int headline_font = 84;
    /// Font size of the story text.
    int text_font = 40;
    /// Font size of a role's caption.
    int role_font = 32;
    /// Font size of the name under a role.
    int name_font = 46;
    /// Outline of every line of the column.
    int outline = 4;
    /// Colour of the headline, the column's title and the closing thanks.
    engine::Color gold{1.0f, 0.824f, 0.247f, 1.0f};
    /// Colour of the roles' captions.
    engine::Color role_color{0.62f, 0.91f, 1.0f, 1.0f};
    /// Colour of the story text and the names.
    engine::Color text_color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Gap after the story text.
    float story_gap = 150.0f;
    /// Gap after each role with its name.
    float role_gap = 46.0f;
    /// Gap before the closing thanks.
    float thanks_gap = 220.0f;
    /// Translation keys of the roles, in the order they roll by.
    std::vector<std::string> roles{"ending_role_design",  "ending_role_code",    "ending_role_art",
                                   "ending_role_music",   "ending_role_sound",   "ending_role_texts",
                                   "ending_role_testing", "ending_role_catering"};
    /// The close button's picture and its pressed picture.
    std::string close_texture = "Custom/Images/GUI/Panel/close_button.png";
    std::string close_pressed_texture = "Custom/Images/GUI/Panel/close_button_pressed.png";
    /// Frames per second of the underpants' wings.
    double wings_fps = 12.0;
    /// The underpants' wing frames.
    std::vector<std::string> underpants_frames{
        "Custom/Images/Items/Underpants/standard_0.png", "Custom/Images/Items/Underpants/standard_1.png",
        "Custom/Images/Items/Underpants/standard_2.png", "Custom/Images/Items/Underpants/standard_3.png"};
    /// The spinning star.
    std::string star_texture = "Custom/Images/Decor/spinning_star.png";
    /// How far the decorations bob, pixels.
    float bob_height = 18.0f;
    /// The backdrop's decorations.
    std::vector<CreditsDecoration> decorations{
        {{190.0f, 260.0f}, 0.3f, true},   {{1720.0f, 420.0f}, 0.26f, true}, {{260.0f, 820.0f}, 0.22f, true},
        {{1640.0f, 900.0f}, 0.32f, true}, {{120.0f, 560.0f}, 0.5f, false},  {{1800.0f, 160.0f}, 0.6f, false},
        {{430.0f, 120.0f}, 0.35f, false}, {{1500.0f, 640.0f}, 0.4f, false}, {{600.0f, 980.0f}, 0.45f, false},
        {{1840.0f, 700.0f}, 0.3f, false}};
};

/// The credits scene's root with its backdrop, roll, close button and black screen.
std::unique_ptr<quorvel::Credits> build_credits(const CreditsLayout& layout = {});

/// Registers "Scenes&Scripts/Credits" with the tree.
void register_credits_scene(engine::SceneTree& tree);
