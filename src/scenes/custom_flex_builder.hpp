#pragma once
// Builds the custom-game panel "CustomFlex" of the main menu's panel layer.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/sliding_panel.hpp"
#include "scenes/panel_parts.hpp"

/// Values of the custom-game panel set in the scene (layout units).
struct CustomFlexLayout {
    /// Size of the panel.
    engine::Vec2 size{1100.0f, 640.0f};
    /// Where it hides and how long it slides.
    panel_parts::SlideLayout slide;
    /// Room between the panel's sides and its text.
    float margin = 70.0f;
    /// Font size of the title.
    int title_font = 56;
    /// Font size of the text.
    int text_font = 34;
    /// Height of the text's box.
    float text_height = 230.0f;
    /// Top of the row of mode icons.
    float mode_icons_y = 400.0f;
    /// Size of a mode icon.
    float mode_icon_size = 150.0f;
    /// Gap between two mode icons.
    float mode_icon_gap = 70.0f;
};

/// The custom-game panel: a title, its text, the modes it draws on and a close button; hiding it saves.
std::unique_ptr<quorvel::SlidingPanel> build_custom_flex(const CustomFlexLayout& layout = {});
