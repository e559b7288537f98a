/*
 * Runs one panel in two layouts, pause and end of run, chosen from the global death flag each time
 * it shows. Showing slides it to the centre, has the holder hide its other panels and tells the
 * HUD; hiding reverses the slide. Buttons either call the HUD found among the ancestors or raise
 * signals for others to act on. Sizes are in reference pixels and are scaled by the screen's
 * width, while slide targets are real screen positions.
 */
#include "hud/quick_settings_panel.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "hud/panel_slide.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/run_hud.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// Tips 8 and 9 speak of things a beginner has not met yet.
constexpr int k_beginner_hidden_tips = 2;

// The width alone sets the scale for both axes: a screen 1280 wide gives about 0.67, whatever its
// height.
float screen_ratio() {
    return G().SCREEN_SIZE.x / 1920.0f;
}
}  // namespace

QuickSettingsPanel::QuickSettingsPanel(std::string name) : engine::Panel(std::move(name)) {}

void QuickSettingsPanel::ready() {
    set_process_unhandled_input(true);
    tween_ = get_node<engine::Tween>("SlideTween");
    close_button_ = dynamic_cast<engine::BaseButton*>(find_child("CloseButton"));
    title_ = dynamic_cast<engine::Label*>(find_child("Title"));
    tips_label_ = dynamic_cast<engine::Label*>(find_child("Tips"));
    tips_row_ = find_child("TipsRow");
    if (engine::Node* leaderboard = find_child("ToLeaderBoard"))
        press_me_ = leaderboard->get_node<engine::AnimationPlayer>("AnimationPlayer");
    // A button missing from the scene is skipped, so a layout may leave some out.
    auto hook = [this](const char* button, void (QuickSettingsPanel::*handler)()) {
        if (auto* b = dynamic_cast<engine::BaseButton*>(find_child(button)))
            b->pressed.connect(this, handler);
    };
    hook("Retry", &QuickSettingsPanel::_on_Retry_pressed);
    hook("Menu", &QuickSettingsPanel::_on_Menu_pressed);
    hook("Settings", &QuickSettingsPanel::_on_Settings_pressed);
    hook("CloseButton", &QuickSettingsPanel::_on_CloseButton_pressed);
    hook("ToLeaderBoard", &QuickSettingsPanel::_on_ToLeaderBoard_pressed);
    if (tips_row_) {
        if (auto* row = dynamic_cast<engine::CanvasItem*>(tips_row_)) row->hide();
    }

    const float k = screen_ratio();
    rect_scale = {k, k};
    set_layout_height(player_alive_height);
    // Starts centred but out of sight: on a screen 1920 wide, x is (1920 - 1000) / 2 = 460 and y
    // is -900.
    set_global_position({(G().SCREEN_SIZE.x - panel_width * k) * 0.5f, hidden_y * k});
}

// Searched afresh at each call, and null when no ancestor is a RunHud, so callers check the
// result.
RunHud* QuickSettingsPanel::find_gui() const {
    for (engine::Node* n = get_parent(); n; n = n->get_parent())
        if (auto* gui = dynamic_cast<RunHud*>(n)) return gui;
    return nullptr;
}

QuickSettingsMenu* QuickSettingsPanel::holder() const {
    return dynamic_cast<QuickSettingsMenu*>(get_parent());
}

void QuickSettingsPanel::set_layout_height(float height) {
    set_size({panel_width, height});
}

void QuickSettingsPanel::slide_to(engine::Vec2 global_target) {
    slide_panel_to(*this, tween_, global_target, slide_time);
}

void QuickSettingsPanel::showing() {
    const bool dead = G().IS_PLAYER_DEAD;
    set_layout_height(dead ? player_dead_height : player_alive_height);
    if (close_button_) close_button_->set_visible(!dead);
    if (title_) title_->set_text(dead ? "gui_game_over_title" : "gui_pause_title");
    if (dead && !was_tip_shown) show_tip();
    const float k = screen_ratio();
    // The size is scaled by hand because the target is in screen pixels. At 1920 by 1080 the pause
    // layout lands at y = (1080 - 300) / 2 = 390 and the end layout at 90.
    const engine::Vec2 size = get_size() * k;
    const engine::Vec2 screen = G().SCREEN_SIZE;
    slide_to({(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f});
    // Set as the slide begins, not when it ends, so the panel counts as shown while still moving.
    // The same holds for clearing it in hiding.
    is_showed = true;
    // Passing its own name keeps this panel, already marked as shown, from being hidden with the
    // others.
    if (QuickSettingsMenu* menu = holder()) menu->hide_inactives(get_name());
    show_dark_screen.emit();
    if (RunHud* gui = find_gui()) gui->settings_button_showing(true);
}

void QuickSettingsPanel::hiding() {
    slide_to({get_global_position().x, hidden_y * screen_ratio()});
    is_showed = false;
    if (RunHud* gui = find_gui()) gui->settings_button_showing(false);
}

void QuickSettingsPanel::new_highscore() {
    if (press_me_) press_me_->play("press_me");
}

// At level 0 with 10 tips the count is 8, so the draw covers tips 0 to 7 and leaves out the last
// two.
int QuickSettingsPanel::tips_count() const {
    return G().CURRENT_LEVEL == 0 ? std::max(0, tips_q - k_beginner_hidden_tips) : tips_q;
}

void QuickSettingsPanel::show_tip() {
    GlobalState& g = G();
    const int count = tips_count();
    if (count <= 0) return;
    // A list that is not an array, or is as long as the count, is emptied. The list is then
    // shorter than the count, so some number is still free. If a beginner has seen tips 0 to 7,
    // the count of 10 at level 1 leaves 8 and 9 to draw from.
    if (!g.SHOWN_TIPS.is_array() || static_cast<int>(g.SHOWN_TIPS.size()) >= count)
        g.SHOWN_TIPS = GlobalState::Json::array();
    auto collect = [&] {
        tips.clear();
        for (int i = 0; i < count; ++i)
            if (std::find(g.SHOWN_TIPS.begin(), g.SHOWN_TIPS.end(), GlobalState::Json(i)) ==
                g.SHOWN_TIPS.end())
                tips.push_back(i);
    };
    collect();
    if (tips.empty()) {
        // The list holds only numbers beyond this level's count: start over with every tip.
        g.SHOWN_TIPS = GlobalState::Json::array();
        collect();
    }
    const int tip =
        tips[static_cast<size_t>(engine::decor_rng().randi_range(0, static_cast<std::int64_t>(tips.size()) - 1))];
    if (tips_label_) tips_label_->set_text("tip_" + std::to_string(tip));
    if (auto* row = dynamic_cast<engine::CanvasItem*>(tips_row_)) row->show();
    g.SHOWN_TIPS.push_back(tip);
    // Keeps showing from drawing another tip if the end panel is shown again.
    was_tip_shown = true;
}

void QuickSettingsPanel::_on_Retry_pressed() {
    hiding();
    // The pause is lifted here, before the HUD is asked to restart; the menu button leaves the
    // tree's pause untouched in its own handler.
    if (get_tree()) get_tree()->set_paused(false);
    if (RunHud* gui = find_gui()) gui->restart();
    SOUNDS().play_effect("Button_Click");
}

void QuickSettingsPanel::_on_Menu_pressed() {
    hiding();
    if (RunHud* gui = find_gui()) gui->go_to_main_menu();
    SOUNDS().play_effect("Button_Click");
}

void QuickSettingsPanel::_on_Settings_pressed() {
    hiding();
    show_settings.emit();
    SOUNDS().play_effect("Button_Click");
}

void QuickSettingsPanel::unhandled_input(const engine::InputEvent& event) {
    if (event.kind != engine::InputKind::Key) return;
    const auto& key = static_cast<const engine::InputEventKey&>(event);
    const bool resume_key = key.key == "Pad Start" || key.key == "P";
    // Only a fresh press counts: releases and auto-repeat are ignored, so holding the key does not
    // resume again and again. A dead player has no run to resume.
    if (!key.pressed || key.echo || !resume_key || G().IS_PLAYER_DEAD) return;
    // The pause key resumes from the settings and the joystick band too (never from the leaderboard, whose
    // field takes letters); what they changed is kept.
    QuickSettingsMenu* menu = holder();
    const bool on_settings =
        menu && (menu->is_panel_showed("Settings") || menu->is_panel_showed("JoystickSettings"));
    if (!panel_is_showed() && !on_settings) return;
    if (on_settings) G().save_all();
    _on_CloseButton_pressed();
    // Marks the press as used, so that no later handler acts on it as well.
    if (get_tree()) get_tree()->set_input_as_handled();
}

// Only raises the signal; the slide out and the end of the pause are left to whoever listens.
void QuickSettingsPanel::_on_CloseButton_pressed() {
    continue_game.emit();
}

// An open settings panel slides out before the leaderboard is asked for; this panel does not hide
// itself here.
void QuickSettingsPanel::_on_ToLeaderBoard_pressed() {
    if (QuickSettingsMenu* menu = holder()) {
        if (QuickSettingsPanelBase* settings = menu->get_panel("Settings");
            settings && settings->panel_is_showed())
            settings->hiding();
    }
    show_leaderboard.emit();
    SOUNDS().play_effect("Button_Click");
}

}  // namespace quorvel
