#pragma once
// Builds the game-mode chooser "FlexModes" with its mode buttons, exit button, tip and information card.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/mode_chooser.hpp"

/// Values of the mode chooser set in the scene (layout units, 1080 high, centred across the view).
struct ModeChooserLayout {
    /// Top of the title.
    float title_y = 70.0f;
    /// Font size of the title.
    int title_font = 70;
    /// Size of the STORY button, alone on the first row.
    engine::Vec2 story_size{560.0f, 260.0f};
    /// Top of the first row.
    float story_y = 200.0f;
    /// Size of a button of the second row.
    engine::Vec2 mode_size{430.0f, 260.0f};
    /// Top of the second row.
    float modes_y = 500.0f;
    /// Gap between the buttons of the second row.
    float modes_gap = 40.0f;
    /// Font size of a mode's caption.
    int caption_font = 48;
    /// Side of a mode's icon.
    float icon_size = 150.0f;
    /// Top of the tip.
    float tip_y = 800.0f;
    /// Font size of the tip.
    int tip_font = 34;
    /// Size of the exit button.
    engine::Vec2 exit_size{112.0f, 112.0f};
    /// Size of the information card (its height changes with the mode).
    engine::Vec2 card_size{960.0f, 565.0f};
    /// Font size of the card's headline.
    int headline_font = 56;
    /// Font size of the card's text.
    int card_font = 34;
    /// Seconds a finger must stay on a mode to open its card.
    double info_time = 0.6;
    /// Seconds between two tints of the open modes.
    double color_period = 0.1;
    /// Seconds of the card's "enabling".
    double card_time = 0.3;
};

/// The whole chooser, hidden, ready to add under the menu scene's root.
std::unique_ptr<quorvel::ModeChooser> build_mode_chooser(const ModeChooserLayout& layout = {});
