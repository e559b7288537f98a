/*
 * Plays the Van fight's two dialogs: it slides a panel in, zooms the camera, pans it to whoever
 * speaks and reveals each line letter by letter. ready builds the line lists, finds the panel's
 * parts and connects the listeners; start_dialog then loads one dialog and calls next_line, which
 * the buttons repeat until the lines run out. Panel, camera and text share one tween, whose
 * completion signal unlocks the next step through is_cam_focused. Closing has two stages:
 * stop_dialog starts the way back, and finish_dialog reports the end once the camera has zoomed
 * out.
 */
#include "hud/dialog_system.hpp"

#include <algorithm>
#include <utility>

#include "audio/sounds.hpp"
#include "boss/van_fight.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/core/translations.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/utf8.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "hud/dialog_system_host.hpp"
#include "hud/run_hud.hpp"
#include "player/character.hpp"
#include "player/player.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

constexpr const char* k_showed = "showed";
constexpr const char* k_hidden = "hidden";
// Keys of the tween's tracks, so their ends can be told apart.
constexpr const char* k_zoom_key = "zoom";
// Used for both the panel and the camera, so the completion handler has to check the object as
// well as the key.
constexpr const char* k_position_key = "position";
constexpr const char* k_reveal_key = "percent_visible";
constexpr const char* k_tap_hint_animation = "bobbing";

// Who speaks: 'V' the Van, 'P' Velantro, 'S' the voices inside the Van; then the line's number.
using LineRef = std::pair<char, int>;

// The numbers are indexes into the speaker's own list, so {'P', 3} stands for velantro_lines[3],
// the key d_velantro_3.
const std::vector<LineRef>& first_dialog_lines() {
    static const std::vector<LineRef> lines = {
        {'V', 0},  {'P', 0},  {'V', 1},  {'P', 1},  {'V', 2},  {'V', 3},  {'P', 2},  {'V', 4}, {'V', 5},
        {'P', 3},  {'V', 6},  {'P', 4},  {'V', 7},  {'P', 5},  {'V', 8},  {'P', 6},  {'V', 9}, {'V', 10},
        {'V', 11}, {'P', 7},  {'V', 12}, {'V', 13}, {'P', 8},  {'V', 14}, {'V', 15}, {'P', 9}, {'V', 16},
        {'V', 17}, {'P', 10}, {'V', 18}, {'P', 11}, {'V', 19}, {'V', 20},
    };
    return lines;
}

// The Van's numbers go on from the first dialog, which ends at 20, so v_lines needs at least 25
// entries.
const std::vector<LineRef>& second_dialog_lines() {
    static const std::vector<LineRef> lines = {{'V', 21}, {'V', 22}, {'V', 23}, {'V', 24}, {'S', 0}};
    return lines;
}

// Counts from 0, so the number in a key equals its index in the list; the line tables and
// run_triggers rely on that.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

bool contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Gives a translation key rather than a text, and an empty one for an unknown speaker.
const char* name_key(const std::string& speaker) {
    if (speaker == DialogSystem::k_van) return "d_van_name";
    if (speaker == DialogSystem::k_velantro) return "d_velantro_name";
    if (speaker == DialogSystem::k_slaves) return "d_slaves_name";
    return "";
}

}  // namespace

DialogSystem::DialogSystem(std::string name) : engine::Control(std::move(name)) {
    // The dialog's own rectangle covers the screen; only its buttons and tap area take touches.
    mouse_filter = MouseFilter::Ignore;
}

void DialogSystem::build_lines() {
    velantro_lines = numbered("d_velantro_", velantro_lines_q);
    v_lines = numbered("d_v_", v_lines_q);
    s_lines = {"d_s_0"};
    // Reads the three lists, so they have to be filled before it is called. at() throws if a table
    // names a line beyond its list, which shows up as soon as the area starts.
    auto keys_of = [this](const std::vector<LineRef>& refs) {
        std::vector<std::string> keys;
        for (const auto& [who, n] : refs) {
            const auto& list = who == 'V' ? v_lines : who == 'P' ? velantro_lines : s_lines;
            keys.push_back(list.at(static_cast<size_t>(n)));
        }
        return keys;
    };
    dialogs.clear();
    dialogs[k_first_dialog] = keys_of(first_dialog_lines());
    dialogs[k_second_dialog] = keys_of(second_dialog_lines());
}

void DialogSystem::find_parts() {
    line_panel_ = get_node<engine::Control>("DialogLinePanel");
    line_ = get_node<engine::Label>("DialogLinePanel/DialogLine");
    name_ = get_node<engine::Label>("DialogLinePanel/Name");
    portrait_ = get_node<engine::TextureRect>("DialogLinePanel/Portrait");
    tap_hint_ = get_node<engine::Control>("DialogLinePanel/TapHint");
    next_ = get_node<engine::BaseButton>("DialogLinePanel/Next");
    back_ = get_node<engine::BaseButton>("DialogLinePanel/Back");
    touch_ = get_node<engine::BaseButton>("NextLineTouch");
    tween_ = get_node<engine::Tween>("Tween");
    // The portrait and the tap hint are left out of this check because the dialog works without
    // them.
    if (!line_panel_ || !line_ || !name_ || !next_ || !back_ || !touch_ || !tween_)
        engine::log_once("DialogSystem is missing parts of its panel");
    if (next_) next_->pressed.connect(this, &DialogSystem::_on_Next_pressed);
    if (back_) back_->pressed.connect(this, &DialogSystem::_on_Back_pressed);
    if (touch_) touch_->pressed.connect(this, &DialogSystem::_on_NextLineTouch_pressed);
    if (tween_) tween_->tween_completed.connect(this, &DialogSystem::_on_Tween_tween_completed);
    if (Player* p = player()) {
        if (auto* camera = p->get_node<engine::Camera2D>("Camera2D")) {
            camera_ = camera;
            // The camera belongs to the player and may go away before this area does, so camera_
            // is used only after checking that this token has not expired.
            camera_life_ = camera->life_token();
        }
    }
}

void DialogSystem::connect_listeners() {
    engine::Node* root = run_root();
    if (auto* host = dynamic_cast<DialogSystemHost*>(root)) {
        dialog_end.connect(root, [host](std::string name) { host->_on_DialogSystem_dialog_end(name); });
        change_energy_barrier_visibility.connect(
            root, [host](bool state) { host->energy_barrier_visibility_control(state); });
    }
    if (auto* gui = get_node<RunHud>("../..")) {
        hide_gui.connect(gui, &RunHud::_on_DialogSystem_hide_gui);
        show_gui.connect(gui, &RunHud::_on_DialogSystem_show_gui);
        compliments_visibility.connect(gui, &RunHud::compliments_visibility);
    }
    if (Player* p = player()) {
        velantro_watch_player.connect(p, [p] {
            // The figure is asked for each time the signal is raised, since the player may have
            // none at that moment.
            if (Character* figure = p->figure()) figure->play_watch_player_anim();
        });
    }
}

void DialogSystem::ready() {
    build_lines();
    find_parts();
    connect_listeners();
    if (line_panel_) line_panel_->hide();
    if (touch_) touch_->hide();
    if (tap_hint_) tap_hint_->hide();
    cam_orig_zoom = {0.95f, 0.95f};
    // start_dialog adds one, so the first dialog runs with the counter at 1. Starting from 1 when
    // it was already shown makes the next dialog number 2, which skips the first-dialog branch in
    // stop_dialog.
    dialogs_counter = G().WAS_VAN_FIRST_DIALOG_SHOWED ? 1 : 0;
    set_process(true);
}

void DialogSystem::process(double) {
    if (!tap_hint_) return;
    const bool wanted = can_advance();
    // Acts only on a change; otherwise the bobbing animation would be started again every frame.
    if (tap_hint_->visible == wanted) return;
    tap_hint_->visible = wanted;
    if (auto* bobbing = tap_hint_->get_node<engine::AnimationPlayer>("AnimationPlayer")) {
        if (wanted && bobbing->has_animation(k_tap_hint_animation))
            bobbing->play(k_tap_hint_animation);
        else
            bobbing->stop();
    }
}

engine::Node* DialogSystem::run_root() const {
    return get_node_or_null("../../..");
}

Player* DialogSystem::player() const {
    engine::Node* root = run_root();
    return root ? root->get_node<Player>("Player") : nullptr;
}

VanFight* DialogSystem::van() const {
    engine::Node* root = run_root();
    // The Van is in the run only while its fight is on.
    return root ? root->get_node_or_null<VanFight>("VanTesting") : nullptr;
}

engine::Node2D* DialogSystem::van_body() const {
    VanFight* fight = van();
    return fight ? fight->get_node<engine::Node2D>("Van") : nullptr;
}

// Returns an empty string for a key found in none of the lists.
std::string DialogSystem::speaker_of(const std::string& line_key) const {
    if (contains(v_lines, line_key)) return k_van;
    if (contains(velantro_lines, line_key)) return k_velantro;
    if (contains(s_lines, line_key)) return k_slaves;
    return "";
}

double DialogSystem::reveal_time(const std::string& text) {
    // The length comes from utf8_length, not the byte count, so letters that take several bytes do
    // not slow the reveal. The clamp keeps very short and very long lines within readable times.
    const auto whole = static_cast<double>(engine::utf8_length(text) / k_chars_per_second);
    return std::clamp(whole, k_min_reveal_time, k_max_reveal_time);
}

bool DialogSystem::is_line_revealed() const {
    return line_ && line_->get_percent_visible() >= 1.0f;
}

// The one gate for all the buttons: a press during a camera move or while the text is still
// appearing is ignored, and does not complete the line early.
bool DialogSystem::can_advance() const {
    return is_running_ && is_cam_focused && !is_dialog_done && is_line_revealed();
}

void DialogSystem::start_dialog(const std::string& dialog_name) {
    if (G().IS_PLAYER_DEAD) return;
    auto found = dialogs.find(dialog_name);
    if (found == dialogs.end()) {
        engine::log_once("DialogSystem has no dialog " + dialog_name);
        return;
    }
    // A second start while one runs would take the half-risen panel's place as its resting place.
    if (is_running_) return;
    if (!line_panel_ || !line_ || !tween_) {
        // Without its panel the dialog cannot be read; hand the play straight back so the fight goes on.
        G().VAN_DIALOG_STARTED = false;
        dialog_end.emit(dialog_name);
        return;
    }
    is_running_ = true;
    if (touch_) touch_->show();
    curr_dialog_name = dialog_name;
    is_dialog_done = false;
    // next_line adds one before it reads, so the first line shown is index 0.
    lines_counter = -1;
    lines_order = found->second;
    lines_text.clear();
    // lines_text runs parallel to lines_order: the same index gives the shown text in one and the
    // key for speaker and triggers in the other.
    for (const auto& key : lines_order) lines_text.push_back(engine::tr(key));
    G().VAN_DIALOG_STARTED = true;
    engine::Report::get().milestone("dialog_started", dialog_name);

    engine::Camera2D* camera = camera_life_.expired() ? nullptr : camera_;
    if (camera) {
        // Kept so that stop_dialog can put the camera's own smoothing back.
        orig_smoothing_speed = camera->smoothing_speed;
        camera->smoothing_speed = k_dialog_smoothing_speed;
    }
    // Looked up anew for each dialog because the Van is only there during its fight; without one,
    // the empty token counts as expired and focus_camera leaves the camera where it is.
    van_body_ = van_body();
    van_body_life_ = van_body_ ? van_body_->life_token() : std::weak_ptr<const void>{};

    change_energy_barrier_visibility.emit(false);
    zoom_camera(cam_orig_zoom, cam_dialog_zoom);
    cam_state = k_zooming_in;

    if (line_panel_state == k_hidden && line_panel_->visible) {
        // The last dialog's panel is still sinking: put it back where it rests before rising again.
        tween_->stop(line_panel_, k_position_key);
        // start_pos is not read again here: the panel is partway down, and taking that place as
        // its rest would leave it higher after the dialog.
        line_panel_->set_position(start_pos);
    } else {
        start_pos = line_panel_->get_position();
    }
    // The scale counts towards the height: a 200 high panel at scale 1.5 on a 1080 high screen
    // rises to y = 1080 - 300 = 780.
    const float panel_height = line_panel_->get_size().y * line_panel_->rect_scale.y;
    slide_panel({0.0f, G().SCREEN_SIZE.y - panel_height});
    line_panel_state = k_showed;
    line_panel_->show();

    next_line();

    hide_gui.emit();
    ++dialogs_counter;
    compliments_visibility.emit(false);
}

void DialogSystem::slide_panel(engine::Vec2 to) {
    engine::Control* panel = line_panel_;
    // Ends any slide still running so that two tracks do not both move the panel; the new one
    // starts from wherever the panel is now.
    tween_->stop(panel, k_position_key);
    tween_->interpolate<engine::Vec2>(
        panel, k_position_key, [panel](engine::Vec2 p) { panel->set_position(p); }, panel->get_position(), to,
        dialog_panel_move_time, engine::Trans::Linear);
    tween_->start();
}

void DialogSystem::zoom_camera(engine::Vec2 from, engine::Vec2 to) {
    engine::Camera2D* camera = camera_life_.expired() ? nullptr : camera_;
    if (!camera) {
        // With no camera no tween will report completion, so the flag is set at once; otherwise
        // can_advance would stay false and the dialog would be stuck on its first line.
        is_cam_focused = true;
        return;
    }
    tween_->stop(camera, k_zoom_key);
    tween_->interpolate<engine::Vec2>(
        camera, k_zoom_key, [camera](engine::Vec2 z) { camera->zoom = z; }, from, to, cam_zoom_time,
        engine::Trans::Cubic, engine::Ease::InOut);
    tween_->start();
    is_cam_focused = false;
}

void DialogSystem::next_line() {
    ++lines_counter;
    if (lines_counter >= static_cast<int>(lines_order.size())) {
        // The first dialog has 33 lines, so a press on index 32 brings the counter to 33 and
        // closes the dialog. The camera is sent back to the player before the zoom out begins.
        lines_counter = static_cast<int>(lines_order.size());
        focus_camera(k_velantro);
        stop_dialog();
        return;
    }
    show_line();
    const std::string speaker = speaker_of(lines_order[static_cast<size_t>(lines_counter)]);
    focus_camera(speaker);
    show_name(speaker);
}

void DialogSystem::previous_line() {
    // The first line has nothing before it, so the counter cannot fall below 0 here.
    if (lines_counter <= 0) return;
    --lines_counter;
    show_line();
    const std::string speaker = speaker_of(lines_order[static_cast<size_t>(lines_counter)]);
    focus_camera(speaker);
    show_name(speaker);
}

void DialogSystem::show_line() {
    const auto index = static_cast<size_t>(lines_counter);
    const std::string& text = lines_text[index];
    if (back_) back_->visible = lines_counter > 0;
    engine::Label* line = line_;
    tween_->stop(line, k_reveal_key);
    line->set_text(text);
    // Besides hiding the text, this makes is_line_revealed false, which holds back the buttons
    // until the reveal ends.
    line->set_percent_visible(0.0f);
    tween_->interpolate<float>(
        line, k_reveal_key, [line](float f) { line->set_percent_visible(f); }, 0.0f, 1.0f, reveal_time(text),
        engine::Trans::Linear);
    tween_->start();
    // Runs when the player steps back to a line as well, so triggers must cope with being raised
    // more than once.
    run_triggers(lines_order[index]);
}

void DialogSystem::show_name(const std::string& speaker) {
    if (name_) name_->set_text(name_key(speaker));
    if (!portrait_) return;
    auto found = portraits.find(speaker);
    // A speaker without a portrait clears the picture, so the previous speaker's face does not
    // stay up.
    portrait_->texture = found == portraits.end() ? nullptr : found->second;
}

void DialogSystem::run_triggers(const std::string& line_key) {
    const bool alive = !G().IS_PLAYER_DEAD;
    // The flag keeps the sound and the panic face from repeating when the player goes back to this
    // line; start_dialog does not reset it.
    if (line_key == v_lines[22] && alive && !was_chpok_played) {
        raise_van_face(van_pop_eyes, "panic");
        SOUNDS().play_effect("chpok");
        was_chpok_played = true;
    } else if (line_key == v_lines[24] && alive) {
        raise_van_face(van_defeat, "defeat");
    } else if (line_key == velantro_lines[2]) {
        velantro_watch_player.emit();
    }
}

void DialogSystem::raise_van_face(engine::Signal<>& event, const char* skin) {
    // The Van comes and goes with each fight, so it is connected only for the moment the event is raised.
    if (VanFight* fight = van())
        event.connect(
            fight, [fight, skin] { fight->change_skin(skin); }, engine::k_connect_one_shot);
    event.emit();
}

void DialogSystem::focus_camera(const std::string& speaker) {
    // Consecutive lines by one speaker need no camera move, so is_cam_focused is left alone and
    // only the reveal holds the player up.
    if (speaker == cam_current_focus) return;
    cam_current_focus = speaker;
    engine::Camera2D* camera = camera_life_.expired() ? nullptr : camera_;
    if (!camera) return;
    engine::Vec2 target;
    if (speaker == k_velantro) {
        Player* p = player();
        if (!p) return;
        target = p->get_global_position();
    } else {
        // Anyone but Velantro is framed on the Van's body, including the voices inside it.
        if (van_body_life_.expired()) return;
        target = van_body_->get_global_position();
    }
    tween_->stop(camera, k_position_key);
    // Starts from the centre of the view rather than the camera's own position, because smoothing
    // can leave the two apart and the picture would jump.
    tween_->interpolate<engine::Vec2>(
        camera, k_position_key, [camera](engine::Vec2 p) { camera->set_global_position(p); },
        camera->get_camera_screen_center(), target, cam_zoom_time, engine::Trans::Cubic, engine::Ease::InOut);
    tween_->start();
    is_cam_focused = false;
}

void DialogSystem::stop_dialog() {
    if (touch_) touch_->hide();
    engine::Camera2D* camera = camera_life_.expired() ? nullptr : camera_;
    if (camera) camera->smoothing_speed = orig_smoothing_speed;
    zoom_camera(cam_dialog_zoom, cam_orig_zoom);
    cam_state = k_zooming_out;
    slide_panel(start_pos);
    line_panel_state = k_hidden;
    is_dialog_done = true;
    // True only for the first dialog: the HUD and remarks return and the fight music starts while
    // the camera is still zooming out. finish_dialog raises show_gui again, so its listener must
    // accept it twice.
    if (dialogs_counter == 1) {
        show_gui.emit();
        compliments_visibility.emit(true);
        SOUNDS().music_smooth_change("van_fight");
    }
    // Without a camera there is no zoom out whose end would call finish_dialog, so it is called
    // directly.
    if (!camera) finish_dialog();
}

void DialogSystem::finish_dialog() {
    // Lets the end be reported only once for each start.
    if (!is_running_) return;
    // Cleared before dialog_end is raised, so a listener that starts another dialog from there is
    // not refused as a second start.
    is_running_ = false;
    G().VAN_DIALOG_STARTED = false;
    engine::Report::get().milestone("dialog_ended", curr_dialog_name);
    // A copy, because a listener starting the next dialog overwrites curr_dialog_name during the
    // emit.
    const std::string name = curr_dialog_name;
    dialog_end.emit(name);
    show_gui.emit();
    change_energy_barrier_visibility.emit(true);
}

void DialogSystem::_on_Next_pressed() {
    if (can_advance()) next_line();
}

void DialogSystem::_on_Back_pressed() {
    if (can_advance()) previous_line();
}

void DialogSystem::_on_NextLineTouch_pressed() {
    if (can_advance()) next_line();
}

void DialogSystem::_on_Tween_tween_completed(engine::Object* object, const std::string& key) {
    if (object == line_panel_ && key == k_position_key) {
        // The rise ends here too, so the panel is hidden only when it was on its way down.
        if (line_panel_state == k_hidden) line_panel_->hide();
        return;
    }
    // The token is checked before the pointers are compared, since a freed camera's address could
    // belong to another object.
    if (camera_life_.expired() || object != camera_) return;
    is_cam_focused = true;
    // The pan back to the player ends here as well, so the key is checked; only the end of the
    // zoom out closes the dialog.
    if (key == k_zoom_key && cam_state == k_zooming_out) finish_dialog();
}

}  // namespace quorvel
