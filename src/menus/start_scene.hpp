#pragma once
// StartScene: the root of the menu scene. It lays four screens around the view (main menu, notes to the
// left, missions to the right, shop below), slides them by buttons and swipes, tracks what the player looks
// at, zooms the mode chooser over the main menu and starts games.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/node_2d.hpp"

namespace engine {
class Control;
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

class ExitNotify;
class ModeChooser;
class MainMenu;
class MenuScreen;
class Cinematic;
class CinematicOverlay;

/// The menu scene's root "StartScene".
class StartScene : public engine::Node2D {
  public:
    /// A menu scene root named "StartScene".
    explicit StartScene(std::string name = "StartScene");

    /// Shows the main menu's logs button.
    bool enable_debug_texts = false;
    /// The start button opens the mode chooser; otherwise it starts STORY at once.
    bool enable_flex_modes = true;
    /// What the player is looking at: "MainMenu", "FlexModes", "Notes", "Missions", "CosmeticShop",
    /// "BonusesShop", or a panel's name.
    std::string what_on_screen = "MainMenu";
    /// False while the main-menu screen slides; screen moves are refused meanwhile.
    bool is_animation_done = true;
    /// Scroll areas in which a touch never starts a swipe (the controls of the group "sliders").
    std::vector<engine::Control*> sliders;
    /// Seconds a screen slide lasts.
    double move_time = 0.5;
    /// Seconds the mode chooser's zoom lasts.
    double zoom_time = 0.35;
    /// Pitch of the menu music while the notes are shown.
    double notes_music_pitch = 1.5;

    /// Builds the new-game cinematic's overlay (set by the scene's builder; without it no cinematic plays).
    std::function<std::unique_ptr<CinematicOverlay>()> make_cinematic_overlay;
    /// Builds the new-game cinematic itself (set by the scene's builder).
    std::function<std::unique_ptr<Cinematic>()> make_cinematic;

    /// Starts a run in `mode` ("STORY", "CHILL", "GOLDEN", "EVENTS"), through the cinematic on a save's
    /// first STORY game.
    void start_game(const std::string& mode);
    /// Slides screen `from` out and screen `to` in ("MainMenu", "Shop", "Missions", "Notes").
    void move_to(const std::string& from, const std::string& to);
    /// Reacts to a swipe "left", "right", "up" or "down".
    void move_by_swipe(const std::string& direction);
    /// Sets `what_on_screen` (and reports a change).
    void _set_what_on_screen(const std::string& name);
    /// The main-menu screen started a slide.
    void _on_slide_started(engine::Object* object, const std::string& key);
    /// The main-menu screen or its button group finished a slide.
    void _on_slide_ended(engine::Object* object, const std::string& key);
    /// Opens the mode chooser (or starts STORY when the chooser is off).
    void _on_MainMenu_StartButton_pressed();
    /// Closes the mode chooser.
    void _on_FlexModes_exit_pressed();
    /// Starts the one-shot timer after a notice finished, so the first run can follow the cinematic.
    void _on_NotifiesField_note_notify_showed();
    /// Stops the background flyby for good: a game is starting.
    void stop_flyby();
    /// Starts the new-game cinematic: the white flash, the ship's explosion, the music cut.
    void start_new_game_anim();
    /// Fades the cinematic's overlay to black (the cinematic has ended).
    void enable_black_screen();
    /// Shows the notice of a new note.
    void show_new_note();
    /// Moves the cinematic on when one of its overlay's animations ends.
    void _on_NewGameBlackScreen_animation_finished(const std::string& name);

    /// The main menu.
    MainMenu* main_menu() const { return main_menu_; }
    /// The mode chooser.
    ModeChooser* mode_chooser() const { return mode_chooser_; }
    /// A screen by name ("MainMenu", "Shop", "Missions", "Notes"), or null.
    MenuScreen* screen(const std::string& name) const;

    void enter_tree() override;
    void ready() override;
    void notification(engine::Notification what) override;

  private:
    void connect_screens();
    void open_mode_chooser();
    void zoom(float chooser_from, float chooser_to, float buttons_from, float buttons_to);
    void _on_Tween_tween_all_completed();
    void _on_Timer_timeout();
    CinematicOverlay* cinematic_overlay() const;
    Cinematic* cinematic() const;
    void add_cinematic();
    void remove_cinematic();

    MainMenu* main_menu_ = nullptr;
    ModeChooser* mode_chooser_ = nullptr;
    ExitNotify* exit_notify_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::Timer* timer_ = nullptr;
    bool reported_ = false;
};

}  // namespace quorvel
