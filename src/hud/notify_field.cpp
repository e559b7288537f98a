/*
 * Parks a row of notices just below the screen, shows one by playing its animation and hides it
 * again when that animation ends. The three show methods share one private path, and those for a
 * mission and a game mode also save the game. That save raises the global total by the live run's
 * score only while it writes. The notices are hooked up in ready, so they must be in the row by
 * then.
 */
#include "hud/notify_field.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "hud/notify.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr const char* k_appearing = "appearing";
}

NotifyField::NotifyField(std::string name) : engine::HBoxContainer(std::move(name)) {
    // Notices slide over the bonus buttons; touches go through to them.
    mouse_filter = MouseFilter::Ignore;
    alignment = Alignment::End;
}

Notify* NotifyField::get_notice(const std::string& name) const {
    return get_node<Notify>(name);
}

void NotifyField::ready() {
    const engine::Vec2 view = get_viewport_rect().size;
    float height = 0.0f;
    for (const char* name : {"Note", "Mission", "Gamemode"})
        if (Notify* notice = get_notice(name)) height = std::max(height, notice->plate_size.y);
    // The row waits just below the bottom edge; its notices rise out of it.
    set_position({0.0f, view.y});
    set_size({view.x, height});
    for (const char* path : {"Note/Plate/NoteIcon", "Mission/Plate/MissionIcon"})
        if (auto* icon = get_node<engine::CanvasItem>(path)) icon->hide();
    const std::pair<const char*, const char*> texts[] = {{"Note/Plate/NoteText", "notify_note"},
                                                         {"Mission/Plate/MissionText", "notify_mission"},
                                                         {"Gamemode/Plate/GamemodeText", "notify_gamemode"}};
    for (const auto& [path, key] : texts)
        if (auto* label = get_node<engine::Label>(path)) label->set_text(key);
    for (const char* name : {"Note", "Mission", "Gamemode"}) {
        Notify* notice = get_notice(name);
        if (!notice) continue;
        // The lambda captures the notice because the signal carries only a string, and the shared
        // handler must know which notice to hide.
        if (engine::AnimationPlayer* player = notice->get_animation_player())
            player->animation_finished.connect(
                this, [this, notice](const std::string&) { on_notice_finished(notice); });
    }
}

void NotifyField::appear(const std::string& notice_name) {
    Notify* notice = get_notice(notice_name);
    engine::AnimationPlayer* player = notice ? notice->get_animation_player() : nullptr;
    // A notice that lacks the animation stays hidden: with no end signal to come, nothing would
    // hide it again.
    if (!player || !player->has_animation(k_appearing)) {
        engine::log_once("The notice \"" + notice_name + "\" cannot appear: it lacks its animation");
        return;
    }
    // Recomputed at each showing, so a language or row alignment changed since the last one takes
    // effect.
    notice->set_notify_pos();
    notice->show();
    if (auto* icon = notice->get_node<engine::CanvasItem>("Plate/" + notice_name + "Icon")) icon->show();
    player->play(k_appearing);
}

void NotifyField::on_notice_finished(Notify* notice) {
    notice->hide();
    note_notify_showed.emit();
}

void NotifyField::show_note_notify() {
    appear("Note");
}

void NotifyField::show_mission_notify() {
    appear("Mission");
    save_with_running_score();
}

void NotifyField::show_gamemode_notify() {
    appear("Gamemode");
    save_with_running_score();
}

int NotifyField::running_score() const {
    // Only a live STORY run's score goes into the total, and a dead player's run has been banked already:
    // counting it then would write it into the file twice.
    const GlobalState& g = G();
    if (!counts_running_score || g.GAME_MODE != "STORY" || g.IS_PLAYER_DEAD) return 0;
    return g.CURRENT_SCORE;
}

void NotifyField::save_with_running_score() {
    GlobalState& g = G();
    const int run = running_score();
    const int total = g.TOTAL_SCORE;
    // With a total of 1000 and a run of 250 the save sees 1250, and the total then returns to
    // 1000. Without that return a second save in the same run would count the 250 again and reach
    // 1500.
    g.TOTAL_SCORE = GlobalState::saturated_add(total, run);
    g.save_all();
    g.TOTAL_SCORE = total;
}

}  // namespace quorvel
