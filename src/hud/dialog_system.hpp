#pragma once
// DialogSystem: the two scripted conversations of the Van fight. It freezes the play, zooms the run camera in
// on whoever speaks, slides the line panel up, reveals each line letter by letter and waits for a tap.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class BaseButton;
class Camera2D;
class Label;
class Node2D;
class Texture;
class TextureRect;
class Tween;
}  // namespace engine

namespace quorvel {

class Player;
class VanFight;

/// The dialog at "Main/GUI/DialogSystemLayer/DialogSystem"; the run starts it with its `start_dialog` event.
class DialogSystem : public engine::Control {
  public:
    /// Lines Velantro speaks ("d_velantro_0" ... "d_velantro_11").
    static constexpr int velantro_lines_q = 12;
    /// Lines the Van speaks ("d_v_0" ... "d_v_24").
    static constexpr int v_lines_q = 25;
    /// The speakers, as `cam_current_focus` names them.
    static constexpr const char* k_velantro = "Velantro";
    static constexpr const char* k_van = "Van";
    static constexpr const char* k_slaves = "Slaves";
    /// The two dialogs.
    static constexpr const char* k_first_dialog = "first_dialog";
    static constexpr const char* k_second_dialog = "second_dialog";
    /// The values of `cam_state` while the camera closes in and while it backs off.
    static constexpr const char* k_zooming_in = "zoomming_in";
    static constexpr const char* k_zooming_out = "zoomming_out";
    /// Characters revealed per second before the reveal time is clamped.
    static constexpr int k_chars_per_second = 70;
    /// Shortest and longest reveal of one line, seconds.
    static constexpr double k_min_reveal_time = 0.33;
    static constexpr double k_max_reveal_time = 1.25;
    /// How fast the camera's view catches up during a dialog, per second.
    static constexpr float k_dialog_smoothing_speed = 10.0f;

    /// An idle dialog; the scene builder adds "NextLineTouch", "DialogLinePanel" and "Tween".
    explicit DialogSystem(std::string name = "DialogSystem");

    // --- the lines ---
    /// Velantro's line keys, in number order.
    std::vector<std::string> velantro_lines;
    /// The Van's line keys, in number order.
    std::vector<std::string> v_lines;
    /// The line keys of the voices inside the Van.
    std::vector<std::string> s_lines;
    /// The line keys of each dialog, in the order they are spoken.
    std::map<std::string, std::vector<std::string>> dialogs;

    // --- state, by the game's names ---
    /// The running dialog's line keys.
    std::vector<std::string> lines_order;
    /// The running dialog's lines as translated when it started.
    std::vector<std::string> lines_text;
    /// Index of the line shown (-1 before the first).
    int lines_counter = -1;
    /// "first_dialog" or "second_dialog".
    std::string curr_dialog_name;
    /// The last line has been passed and the dialog is backing off.
    bool is_dialog_done = false;
    /// The last camera animation has finished.
    bool is_cam_focused = false;
    /// The speaker the camera is on.
    std::string cam_current_focus;
    /// "zoomming_in" or "zoomming_out".
    std::string cam_state;
    /// "showed" or "hidden".
    std::string line_panel_state = "hidden";
    /// The panel's resting place below the screen, taken when it slides in.
    engine::Vec2 start_pos;
    /// The camera's follow smoothing before the dialog.
    float orig_smoothing_speed = 0.0f;
    /// Dialogs started, counting a first dialog seen in an earlier run.
    int dialogs_counter = 0;
    /// The Van's eyes have popped in this run.
    bool was_chpok_played = false;
    /// Camera zoom outside and inside a dialog.
    engine::Vec2 cam_orig_zoom{0.95f, 0.95f};
    engine::Vec2 cam_dialog_zoom{0.35f, 0.35f};
    /// Seconds of the panel's slide and of the camera's zooms and moves.
    double dialog_panel_move_time = 0.5;
    double cam_zoom_time = 0.5;

    // --- scene data ---
    /// The portrait shown beside the name for each speaker.
    std::map<std::string, std::shared_ptr<engine::Texture>> portraits;

    // --- events ---
    /// A dialog began: the HUD hides its top bar, bonus box and joystick ring.
    engine::Signal<> hide_gui;
    /// A dialog ended: the HUD shows them again.
    engine::Signal<> show_gui;
    /// The HUD shows or hides the compliments.
    engine::Signal<bool> compliments_visibility;
    /// The run shows or hides the event force field.
    engine::Signal<bool> change_energy_barrier_visibility;
    /// A dialog has zoomed back out; the run goes on with the fight.
    engine::Signal<std::string> dialog_end;
    /// The Van's eyes pop out.
    engine::Signal<> van_pop_eyes;
    /// The Van gives up and shakes.
    engine::Signal<> van_defeat;
    /// Velantro glances at the player.
    engine::Signal<> velantro_watch_player;

    // --- operations ---
    /// Starts "first_dialog" or "second_dialog"; nothing happens while the player is dead or a dialog runs.
    void start_dialog(const std::string& dialog_name);
    /// Goes to the next line, or ends the dialog after the last one.
    void next_line();
    /// Goes back one line; nothing happens on the first.
    void previous_line();
    /// True from `start_dialog` until `dialog_end` has been raised.
    bool is_running() const { return is_running_; }
    /// True when the line shown has been revealed to its last letter.
    bool is_line_revealed() const;
    /// True when a tap would move the dialog on: the camera rests, the dialog runs and the line is all shown.
    bool can_advance() const;

    /// The speaker of a line key: the Van's list first, then Velantro's, then the voices'; empty when none.
    std::string speaker_of(const std::string& line_key) const;
    /// Seconds a line of that text takes to reveal.
    static double reveal_time(const std::string& text);

    // --- parts, found when the module starts ---
    /// The line panel.
    engine::Control* get_line_panel() const { return line_panel_; }
    /// The line's text.
    engine::Label* get_line() const { return line_; }
    /// The speaker's name.
    engine::Label* get_name_label() const { return name_; }
    /// The button to the next line.
    engine::BaseButton* get_next_button() const { return next_; }
    /// The button to the previous line.
    engine::BaseButton* get_back_button() const { return back_; }
    /// The full-screen tap area.
    engine::BaseButton* get_next_line_touch() const { return touch_; }
    /// The run camera the dialog moves.
    engine::Camera2D* get_camera() const { return camera_; }

    void ready() override;
    void process(double dt) override;

  private:
    void build_lines();
    void find_parts();
    void connect_listeners();
    void slide_panel(engine::Vec2 to);
    void zoom_camera(engine::Vec2 from, engine::Vec2 to);
    void show_line();
    void show_name(const std::string& speaker);
    void focus_camera(const std::string& speaker);
    void run_triggers(const std::string& line_key);
    void raise_van_face(engine::Signal<>& event, const char* skin);
    void stop_dialog();
    void finish_dialog();
    engine::Node* run_root() const;
    Player* player() const;
    VanFight* van() const;
    engine::Node2D* van_body() const;

    void _on_Next_pressed();
    void _on_Back_pressed();
    void _on_NextLineTouch_pressed();
    void _on_Tween_tween_completed(engine::Object* object, const std::string& key);

    engine::Control* line_panel_ = nullptr;
    engine::Label* line_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::TextureRect* portrait_ = nullptr;
    engine::Control* tap_hint_ = nullptr;
    engine::BaseButton* next_ = nullptr;
    engine::BaseButton* back_ = nullptr;
    engine::BaseButton* touch_ = nullptr;
    engine::Tween* tween_ = nullptr;
    engine::Camera2D* camera_ = nullptr;
    std::weak_ptr<const void> camera_life_;
    engine::Node2D* van_body_ = nullptr;
    std::weak_ptr<const void> van_body_life_;
    bool is_running_ = false;
};

}  // namespace quorvel
