// RunHud, second part: the run's flow around play (countdowns, pausing, the dark screen, the end panel and
// leaving the run).

#include "hud/run_hud.hpp"

#include <cstdint>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/translations.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/texture_progress.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/black_screen.hpp"
#include "hud/level_cash.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/quick_settings_panel.hpp"
#include "hud/ready_timer.hpp"
#include "hud/run_hud_host.hpp"
#include "scenes/scene_registry.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// Null items are skipped, so a HUD that lacks some element can still go through the same steps.
void set_shown(engine::CanvasItem* item, bool on) {
    if (item) item->set_visible(on);
}
}  // namespace

// --- countdowns and pausing ---

void RunHud::set_start_countdown(bool is_pause) {
    if (!start_countdown_) return;
    if (start_bar_) {
        // The bar's top is taken from the timer only when is_pause is true; otherwise it keeps the
        // maximum it already has. With a wait of 3 seconds and is_pause set, the bar spans 0 to 3
        // and begins at 3.
        if (is_pause) start_bar_->set_max(start_countdown_->wait_time);
        start_bar_->set_min(0.0);
        start_bar_->set_value(start_countdown_->wait_time);
    }
    if (ready_timer_) ready_timer_->follow(start_countdown_);
    start_countdown_->start();
}

void RunHud::start_game() {
    game_started.emit();
    set_shown(start_bar_, false);
    set_shown(get_ready_, false);
    // From here on pause_control() no longer lets the tree simply follow the pause flag, unless
    // the van dialog is on.
    is_game_started = true;
}

void RunHud::continue_game() {
    // Releases the freeze that pause_control() leaves on a started run. IS_GAME_PAUSED is not
    // changed here; pause_control() flips it.
    if (get_tree()) get_tree()->set_paused(false);
    set_shown(countdown_value_, false);
}

void RunHud::pause_control() {
    GlobalState& g = G();
    engine::SceneTree* tree = get_tree();
    // For a dead player the pause flag, the tree and the countdown stay as they are, and the call
    // only chooses between the panels below.
    if (!g.IS_PLAYER_DEAD) {
        g.IS_GAME_PAUSED = !g.IS_GAME_PAUSED;
        if (ready_timer_) ready_timer_->set_stop_on_pause(g.IS_GAME_PAUSED);
        // Before the start and during the van dialog the tree follows the flag directly both ways,
        // with no countdown in between.
        const bool plain_pause = !is_game_started || g.VAN_DIALOG_STARTED;
        if (plain_pause) {
            if (tree) tree->set_paused(g.IS_GAME_PAUSED);
        } else {
            // Play stays frozen until the resume countdown has run out.
            if (tree) tree->set_paused(true);
            if (pause_countdown_) pause_countdown_->start();
        }
        set_dark_screen(false);
        // The number shows only when a started run outside the dialog goes from paused to
        // unpaused.
        set_shown(countdown_value_, !g.IS_GAME_PAUSED && !plain_pause);
    }
    // This decides something only for an unpaused, dead player: with none of these panels open the
    // main panel comes up, with one open the other branch runs. Without a menu it is false, so the
    // main panel comes up.
    const bool panels_shown =
        menu_ && (menu_->is_panel_showed("Panel") || menu_->is_panel_showed("Settings") ||
                  menu_->is_panel_showed("JoystickSettings"));
    if (g.IS_GAME_PAUSED || (g.IS_PLAYER_DEAD && !panels_shown)) {
        if (panel_) panel_->showing();
    } else {
        if (menu_) menu_->hide_inactives();
        // Needed for a dead player, for whom the block above was skipped; for a living one the
        // dark screen was already lifted there.
        set_dark_screen(false);
    }
}

void RunHud::_on_PauseButton_pressed() {
    // The training keeps the tree paused until its finish() sets this flag. Two presses before
    // that would toggle the pause on and off again and set play going underneath the training.
    if (!G().WAS_TRAINING_SHOWED) return;
    pause_control();
    SOUNDS().play_effect("Button_Click");
}

void RunHud::_on_Panel_continue_game() {
    pause_control();
    // Muffling is set after pause_control(), because that call may lift the dark screen and clear
    // the muffling, which a running flex effect still needs.
    if (G().FLEX_EFFECT_STARTED) {
        SOUNDS().set_muffling(true, true);
    } else {
        SOUNDS().set_muffling(false, false);
    }
}

void RunHud::_on_Panel_show_settings() {
    if (QuickSettingsPanelBase* settings = menu_ ? menu_->get_panel("Settings") : nullptr)
        settings->showing();
}

void RunHud::_on_SettingsButton_pressed() {
    _on_Panel_show_settings();
    SOUNDS().play_effect("Button_Click");
}

void RunHud::settings_button_showing(bool forward) {
    if (!settings_button_animation_) return;
    if (forward) {
        settings_button_animation_->play("showing");
    } else {
        settings_button_animation_->play_backwards("showing");
    }
}

// --- dark screen ---

void RunHud::set_dark_screen(bool should_show) {
    // Only a real change of dark_screen_state acts, so repeated calls neither restart the
    // animation nor override muffling set elsewhere in the meantime.
    if (should_show && !dark_screen_state) {
        if (darker_animation_) darker_animation_->play("enabling");
        set_shown(pause_button_, false);
        SOUNDS().set_muffling(true, false);
        dark_screen_state = true;
    } else if (!should_show && dark_screen_state) {
        if (darker_animation_) darker_animation_->play("disabling");
        set_shown(pause_button_, true);
        SOUNDS().set_muffling(false, false);
        dark_screen_state = false;
    }
}

void RunHud::_on_Main_endgame() {
    // The way to the credits goes through this animation: its end is caught by name in
    // _on_ScreenDarker_animation_finished(), which starts the fade. dark_screen_state is left as
    // it is.
    if (darker_animation_) darker_animation_->play("endgame_enabling");
}

void RunHud::_on_ScreenDarker_animation_finished(const std::string& name) {
    if (name == "endgame_enabling") go_to_credits();
}

// --- end of run ---

void RunHud::set_highscore_label() {
    GlobalState& g = G();
    if (panel_) panel_->showing();
    if (highscore_label_)
        highscore_label_->set_text(engine::tr("gui_highscore") + std::to_string(g.HIGH_SCORE));
    // HIGH_SCORE must already include this run when the comparison is made. With an old record of
    // 500, a value of 620 counts as new, while an equal 500 does not.
    if (g.HIGH_SCORE > old_highscore) {
        set_shown(new_label_, true);
        if (panel_) panel_->new_highscore();
        // The row can post only where a leaderboard client is plugged in.
        set_shown(publishing_panel_, static_cast<bool>(post_score));
        // Prefilled with the saved name, so publishing without typing leaves PLAYER_NAME
        // unchanged.
        if (name_field_) name_field_->set_text(g.PLAYER_NAME);
    } else {
        set_shown(new_label_, false);
        set_shown(publishing_panel_, false);
    }
    if (curr_score_label_)
        curr_score_label_->set_text(engine::tr("gui_score") + std::to_string(g.CURRENT_SCORE));
    set_shown(points_label_, false);
    set_shown(level_cash_, true);
    set_shown(highscore_label_, true);
    set_shown(curr_score_label_, true);
    engine::log_line("Total score at the start of the run: " + std::to_string(start_points));
    // The score is widened before the addition, so the sum is formed in 64 bits.
    engine::log_line("Total score with this run: " +
                     std::to_string(static_cast<std::int64_t>(g.CURRENT_SCORE) + start_points));
}

void RunHud::hide_elements() {
    set_shown(health_bar_, false);
    set_shown(x2_ring_, false);
    set_shown(multiplier_label_, false);
}

void RunHud::show_level_progress() {
    if (level_cash_) level_cash_->show_progress();
}

void RunHud::refresh_leaderboard_panel() {
    leaderboard_refresh_requested.emit();
}

void RunHud::_on_Publish_pressed() {
    GlobalState& g = G();
    const std::string typed = name_field_ ? name_field_->get_text() : std::string();
    // An empty or unchanged entry keeps the saved name and skips the save.
    if (!typed.empty() && typed != g.PLAYER_NAME) {
        g.PLAYER_NAME = typed;
        g.save_all();
    }
    // With LAST_SCORE at 300 and HIGH_SCORE at 450 the record is posted; with both at 450 nothing
    // is sent.
    if (g.LAST_SCORE < g.HIGH_SCORE && !g.PLAYER_NAME.empty() && post_score) {
        // A name without its two digits would be refused by the board, so a first post makes them.
        if (g.UNIQ_ID == -1) g.gen_new_id();
        // The board entry is the name followed directly by the number, so "Fox" with 42 becomes
        // "Fox42". The value sent is the record, not the score of this run.
        post_score(GlobalState::LEADERBOARD, g.PLAYER_NAME + std::to_string(g.UNIQ_ID), g.HIGH_SCORE);
    }
    if (publish_button_) publish_button_->disabled = true;
    if (publish_caption_) publish_caption_->set_text("stats_published");
}

// --- leaving the run ---

void RunHud::start_fade(const std::string& destination) {
    // leave_run() compares this string with "Self", "StartScene" and "Credits"; any other value
    // would bank and free the run but load no scene.
    scene_to_go = destination;
    if (black_screen_) black_screen_->enabling();
}

void RunHud::restart() {
    D().set_difficulty();
    compliments_visibility(false);
    start_fade("Self");
}

void RunHud::go_to_main_menu() {
    compliments_visibility(false);
    start_fade("StartScene");
}

void RunHud::go_to_credits() {
    start_fade("Credits");
}

// The tree is used without a null check, so callers must have made sure of it, as leave_run()
// does.
void RunHud::change_scene_or_quit(const char* scene, const char* what) {
    engine::SceneTree* tree = get_tree();
    if (tree->has_scene(scene)) {
        tree->change_scene(scene);
        return;
    }
    engine::log_line(std::string(what) + " requested: the " +
                     (std::string(what) == "Menu" ? "menu" : "credits") + " scene is not part of this build");
    tree->quit();
}

void RunHud::leave_run() {
    engine::SceneTree* tree = get_tree();
    if (!tree) return;
    tree->set_paused(false);
    // The tree runs again, so the pause flag must say so too, whichever scene comes next.
    G().IS_GAME_PAUSED = false;
    // Banking comes before free_all and the scene change, while the run is still in place. Without
    // a host this step is skipped and the leaving goes on.
    if (RunHudHost* main = host()) main->add_cash_and_save_score();
    free_all.emit();
    if (scene_to_go == "StartScene") {
        change_scene_or_quit(k_start_scene, "Menu");
    } else if (scene_to_go == "Credits") {
        change_scene_or_quit(k_credits_scene, "Credits");
    } else if (scene_to_go == "Self") {
        D().set_difficulty();
        tree->reload_current_scene();
    }
}

}  // namespace quorvel
