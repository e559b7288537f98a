#pragma once
// Builds the run's remarks area "ComplimentsSystem" with its two text templates, animator and hold timer.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "hud/compliments_system.hpp"

/// Values of the remarks area set in the scene.
struct ComplimentsLayout {
    /// Preview mode: the area keeps four remarks of `event_type` going, placed in its own size.
    bool test_mode = false;
    /// The remark type the preview mode shows.
    std::string event_type = "bomb_dodge";
    /// Seconds an ordinary remark holds before it leaves.
    double hold_time = 2.0;
    /// Pixel size of an ordinary remark's text.
    int font_size = 54;
    /// Outline of an ordinary remark's text, pixels.
    int outline_size = 4;
    /// Colour of an ordinary remark's text.
    engine::Color font_color{1.0f, 1.0f, 1.0f};
    /// Colour of the outlines.
    engine::Color outline_color = engine::Color::from_rgba8(0x1d, 0x1b, 0x2e);
    /// Pixel size of the flex-effect banner's text.
    int banner_font_size = 100;
    /// Outline of the banner's text, pixels.
    int banner_outline_size = 6;
    /// Colour of the banner's text.
    engine::Color banner_color = engine::Color::from_rgba8(0xff, 0xd2, 0x3f);
};

/// The remarks area, filling its layer, ready to add to "ComplimentsLayer".
std::unique_ptr<quorvel::ComplimentsSystem> build_compliments(const ComplimentsLayout& layout = {});
