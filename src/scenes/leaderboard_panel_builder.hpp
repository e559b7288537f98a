#pragma once
// Builds the run's leaderboard panel "LeaderBoard" and the touch area that puts the on-screen keyboard
// away.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/ui/base_button.hpp"
#include "menus/leaderboard_panel.hpp"
#include "scenes/panel_parts.hpp"

/// Values of the leaderboard panel set in the scene (reference pixels).
struct LeaderboardPanelLayout {
    /// Size of the panel.
    engine::Vec2 size{1040.0f, 990.0f};
    /// Where the panel hides and how long it slides.
    panel_parts::SlideLayout slide;
    /// Seconds a request round may take before the saved list is shown.
    double update_time_limit = 12.0;
    /// Seconds between two looks at an empty list (filled from the saved one).
    double auto_update_time = 2.0;
    /// Top-left corner of the headline's trophy.
    engine::Vec2 trophy_pos{58.0f, 22.0f};
    /// Size of the headline's trophy.
    float trophy_size = 84.0f;
    /// Room between the panel's sides and its content.
    float margin_x = 64.0f;
    /// Room above the content.
    float margin_top = 40.0f;
    /// Gap between the panel's rows.
    float row_gap = 10.0f;
    /// Height of one row of the top list.
    float list_row_height = 46.0f;
    /// Gap between two rows of the top list.
    float list_row_gap = 4.0f;
    /// Font size of the headline.
    int headline_font = 46;
    /// Font size of the record and place headlines.
    int stat_headline_font = 30;
    /// Font size of the record and place figures.
    int stat_font = 40;
    /// Font size of the publish button's caption.
    int button_font = 30;
    /// Font size of the action caption.
    int caption_font = 26;
    /// Font size of a list row.
    int row_font = 30;
    /// A row's score cell: its left edge back from the row's right end, and its width.
    float score_cell_back = 340.0f;
    float score_cell_width = 230.0f;
    /// A row's mark of a run the board replayed, and its Watch button: left edges back from the row's right
    /// end (both sit on the row's middle line).
    float verified_mark_back = 104.0f;
    float watch_button_back = 56.0f;
    /// Font size of the nickname field.
    int field_font = 34;
    /// Longest nickname the field takes (the board adds two digits).
    int nickname_length = 20;
    /// Turns a second the loading indicator makes.
    float loading_turns_per_second = 0.8f;
    /// Colour of text on the light plate.
    engine::Color ink{0.114f, 0.106f, 0.180f};
    /// Colour of the softer captions.
    engine::Color soft_ink{0.36f, 0.35f, 0.46f};
};

/// The leaderboard panel, ready to add to the pause menu's holder.
std::unique_ptr<quorvel::LeaderboardPanel> build_leaderboard_panel(const LeaderboardPanelLayout& layout = {});
/// The whole-screen touch area "KeyboardDismissArea", hidden until the nickname field is being typed in.
std::unique_ptr<engine::BaseButton> build_keyboard_dismiss_area();
