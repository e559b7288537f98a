#pragma once
// Builds the run's HUD "GUI" with its countdowns, top bar, bonus buttons, joystick, darkening layer,
// pause/end panel, black screen and the empty layers the remarks and the dialog fill; and the pieces other
// scenes reuse (the level-and-cash display and the black screen).

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "hud/black_screen.hpp"
#include "hud/level_cash.hpp"
#include "hud/quick_settings_panel.hpp"
#include "hud/run_hud.hpp"
#include "scenes/joystick_builder.hpp"
#include "scenes/settings_builder.hpp"

/// Values of the level-and-cash display set in the scene (reference pixels).
struct LevelCashLayout {
    /// Size of the display's plate.
    engine::Vec2 size{760.0f, 230.0f};
    /// Top-left corner of the experience gauge on the plate.
    engine::Vec2 gauge_pos{100.0f, 100.0f};
    /// Top-left corner of the current level's plate.
    engine::Vec2 curr_plate_pos{30.0f, 20.0f};
    /// Top-left corner of the next level's plate.
    engine::Vec2 next_plate_pos{580.0f, 20.0f};
    /// Top of the row with the XP figure and the cash.
    float row_y = 156.0f;
    /// Size of the XP and cash icons.
    float icon_size = 56.0f;
    /// Font size of the level labels.
    int level_font = 30;
    /// Font size of the XP figure and the cash.
    int figure_font = 38;
    /// Font size of the new-level banner.
    int banner_font = 40;
    /// Seconds of the new-level animation.
    double new_level_time = 1.2;
    /// Seconds of the main menu's advert version, a little longer.
    double new_level_ad_time = 1.6;
    /// Sparks the gauge's tip gives off at once.
    int particles_amount = 28;
    /// Seconds each spark lives.
    double particles_lifetime = 0.7;
};

/// Values of the pause/end panel set in the scene (reference pixels).
struct PanelLayout {
    /// Width of the panel.
    float width = 1000.0f;
    /// Height of the pause layout (title and buttons), tall enough that the buttons, pulsing too, keep clear
    /// of the close cross in the corner.
    float alive_height = 420.0f;
    /// Height of the end-of-run layout.
    float dead_height = 900.0f;
    /// Where the panel hides, above the screen.
    float hidden_y = -900.0f;
    /// Seconds of a slide.
    double slide_time = 0.35;
    /// Room between the panel's sides and its content.
    float margin_x = 60.0f;
    /// Room above the content (half of it below).
    float margin_top = 22.0f;
    /// Gap between the rows of the panel.
    float row_gap = 8.0f;
    /// Gap between the big buttons.
    float button_gap = 24.0f;
    /// Font size of the title.
    int title_font = 44;
    /// Font size of the score lines.
    int score_font = 40;
    /// Font size of the button captions.
    int caption_font = 26;
    /// Room between a button and its caption, wider than the focus ring reaches out at its widest (also on
    /// the narrowest frame, where the panel is drawn smaller).
    float caption_gap = 28.0f;
    /// Font size of the tip.
    int tip_font = 30;
    /// Colour of text on the light plate.
    engine::Color ink{0.114f, 0.106f, 0.180f};
    /// Seconds of one pulse of the leaderboard button's "press_me".
    double press_me_time = 0.9;
    /// Widest the new-record word is drawn across the middle of its 150-unit star burst (longer words
    /// shrink).
    float new_badge_word_width = 108.0f;
    /// The level-and-cash display inside the panel.
    LevelCashLayout level_cash;
};

/// Values of the black screen set in the scene.
struct BlackScreenLayout {
    /// Draw layer, above everything else of the scene.
    int layer = 10;
    /// Seconds of each fade at full speed.
    double fade_time = 0.45;
    /// Font size of the loading caption.
    int caption_font = 40;
};

/// Values of the HUD set in the scene (reference pixels, scaled by the screen's width ratio).
struct GuiLayout {
    /// Seconds of the get-ready countdown (the bar starts full at this value).
    double start_countdown_time = 1.5;
    /// Seconds of the resume countdown; the figure counts twice a second (3, 2, 1).
    double pause_countdown_time = 1.5;
    /// Seconds a small points popup fades over.
    double added_points_time = 0.8;
    /// Seconds a big points popup fades over.
    double added_big_points_time = 1.3;
    /// Shows the frame-rate label.
    bool enable_debug_texts = false;

    /// Room between the top bar and the screen's left and right edges (the pause button sits there).
    float top_bar_margin_x = 170.0f;
    /// Top of the top bar.
    float top_bar_y = 26.0f;
    /// Height of the top bar.
    float top_bar_height = 124.0f;
    /// Font size of the points.
    int points_font = 76;
    /// Font size of the small popup.
    int small_popup_font = 44;
    /// Font size of the big popup.
    int big_popup_font = 62;
    /// Font size of the multiplier in the ring.
    int multiplier_font = 40;

    /// Size of the get-ready box before its own scale.
    engine::Vec2 ready_box{700.0f, 420.0f};
    /// Font size of the get-ready label.
    int get_ready_font = 64;
    /// Font size of the countdown figure.
    int countdown_font = 120;

    /// Gap between the pause button and the screen's edges.
    float pause_margin = 25.0f;
    /// Gap between the two bonus rows and between a button and its stock badge.
    float bonus_gap = 24.0f;
    /// Extra width of the bonus box, by which its two rows stagger.
    float bonus_stagger = 40.0f;
    /// Font size of the stock labels.
    int quantity_font = 34;
    /// Seconds of the "shield_added" / "magnet_added" pop.
    double bonus_added_time = 0.45;

    /// Opacity of the darkening behind the panels.
    float dark_alpha = 0.55f;
    /// Seconds of the darkening's fade.
    double dark_time = 0.25;
    /// Seconds of the darkening to black before the credits.
    double endgame_time = 3.0;
    /// Seconds the settings button takes to drop in.
    double settings_button_time = 0.35;

    /// Draw layer of the darkening, below the panels.
    int darker_layer = 2;
    /// Draw layer of the panels (the joystick and the bonus buttons rise to 3 above them while placed).
    int panels_layer = 2;
    /// Draw layer of the notifications, the compliments and the dialog.
    int remarks_layer = 1;
    /// Draw layer of the frame-rate label.
    int fps_layer = 11;

    /// The joystick's values.
    JoystickLayout joystick;
    /// The pause/end panel's values.
    PanelLayout panel;
    /// The settings panel's values.
    SettingsLayout settings;
    /// The joystick settings band's values.
    JoystickSettingsLayout joystick_settings;
    /// The black screen's values.
    BlackScreenLayout black_screen;
};

/// The whole HUD, ready to add as "Main/GUI".
std::unique_ptr<quorvel::RunHud> build_gui(const GuiLayout& layout = {});
/// The pause/end panel "Panel" with its level-and-cash display.
std::unique_ptr<quorvel::QuickSettingsPanel> build_quick_settings_panel(const PanelLayout& layout = {});
/// A level-and-cash display "Level_Cash" (the end panel's, or the main menu's under "Buttons").
std::unique_ptr<quorvel::LevelCash> build_level_cash(const LevelCashLayout& layout = {});
/// A black screen "BlackScreen" with its loading picture and fades.
std::unique_ptr<quorvel::BlackScreen> build_black_screen(const BlackScreenLayout& layout = {});
