#pragma once
// The space background of both scenes: drifting tint, white flex fade, red boss mode, menu rotation.

#include <array>
#include <memory>

#include "engine/draw/parallax_background.hpp"

namespace engine {
class Sprite;
class Texture;
class Timer;
class ParallaxLayer;
}  // namespace engine

namespace quorvel {

/// A colour with the three channels the background works in.
using BackgroundColor = std::array<double, 3>;

/// The background module; every frame it publishes the balanced tint in `G.BACKGROUND_COLORS`.
class BackgroundParallax : public engine::ParallaxBackground {
    QV_DUPLICABLE(BackgroundParallax)
  public:
    /// Turning speed of the menu's pictures, degrees per second.
    static constexpr double ROTATION_SPEED = 0.5;
    /// Speed of the white overlay's fades, brightness units per second.
    static constexpr double BRIGHTNESS_CHANGING_SPEED = 3.5;

    /// A background named "BackgroundParallax".
    explicit BackgroundParallax(std::string name = "BackgroundParallax");

    /// The current raw colour.
    double curr_col_R = 1.0, curr_col_G = 1.0, curr_col_B = 1.0;
    /// The colour the drift heads for.
    double fut_col_R = 1.0, fut_col_G = 1.0, fut_col_B = 1.0;
    /// Brightness of the white overlay, 0 to 0.8.
    double white_background_brightness = 0.0;
    /// The white fade-in runs.
    bool should_enable_flex_effect_colors = false;
    /// The white fade-out runs.
    bool should_disable_flex_effect_colors = false;
    /// The background sits in the menu scene.
    bool is_main_menu = false;

    /// The background picture used in the menu, where the pictures turn (square, so any angle covers).
    std::shared_ptr<engine::Texture> menu_background_picture;
    /// The star picture used in the menu.
    std::shared_ptr<engine::Texture> menu_stars_picture;

    /// The pastel version of a colour: lifted so the brightest channel reaches 1, no channel 0.4 below
    /// another.
    static BackgroundColor balanced(BackgroundColor color);

    /// One colour step: publish the (balanced) colour, drift toward the target, tint the pictures.
    void color_step();
    /// Picks a new random target colour.
    void fut_col_gen();
    /// Starts the white fade-in and turns the colour white.
    void flex_effect_on();
    /// Starts the white fade-out and picks a new colour.
    void flex_effect_off();
    /// Drifts to red and stops picking new colours, for the boss fight.
    void van_fight_color_mode();
    /// Goes back to random colours.
    void normal_color_mode();

    /// The background picture.
    engine::Sprite* background_std() const;
    /// The star picture.
    engine::Sprite* stars() const;
    /// The white overlay.
    engine::Sprite* background_white() const;
    /// The timer that picks new target colours.
    engine::Timer* color_change_timer() const;

    void ready() override;
    void process(double dt) override;

  private:
    void place_for_run(engine::Vec2 screen, float module_scale, float scroll_factor);
    void place_for_menu(engine::Vec2 screen, float module_scale);
    void tint_stars_grey();
};

}  // namespace quorvel
