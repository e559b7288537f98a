/*
 * Slides whole screens past each other, zooms between the main menu's buttons and the mode
 * chooser, and leads the first story run through its cinematic. Swipes are read against
 * what_on_screen, and slides are gated by is_animation_done. The first run is a chain of
 * callbacks: start_new_game_anim() puts up the overlay, its finished animations bring the
 * cinematic in and out, the closing note starts the timer, and the timeout saves and goes to
 * "Main". Other starts go there directly.
 */
#include "menus/start_scene.hpp"

#include "audio/sounds.hpp"
#include "background/underpants_spawn_zone.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/base_button.hpp"
#include "hud/black_screen.hpp"
#include "hud/notify_field.hpp"
#include "menus/cinematic.hpp"
#include "menus/cinematic_overlay.hpp"
#include "menus/exit_notify.hpp"
#include "menus/main_menu.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/mode_chooser.hpp"
#include "menus/swipe_detector.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// The zoom animates these keys on the chooser and on the button group.
constexpr const char* k_scale_key = "rect_scale";
constexpr const char* k_alpha_key = "modulate:a";
}  // namespace

StartScene::StartScene(std::string name) : engine::Node2D(std::move(name)) {}

void StartScene::enter_tree() {
    // Before the screens start, since they lay themselves out from these.
    GlobalState& g = G();
    g.GAME_MODE = "";
    g.GAME_SPEED_MULT = 1.0;
    g.SCREEN_SIZE = engine::screen_size();
    // _on_Timer_timeout() reads this flag, so one left set from an earlier visit would let an
    // ordinary notice start the first run.
    g.NEW_GAME_ANIM_SHOWING = false;
}

void StartScene::ready() {
    main_menu_ = require_node<MainMenu>("MainMenu");
    mode_chooser_ = require_node<ModeChooser>("FlexModes");
    exit_notify_ = require_node<ExitNotify>("ExitNotify");
    tween_ = require_node<engine::Tween>("Tween");
    timer_ = require_node<engine::Timer>("Timer");
    if (tween_) tween_->tween_all_completed.connect(this, &StartScene::_on_Tween_tween_all_completed);
    if (timer_) timer_->timeout.connect(this, &StartScene::_on_Timer_timeout);
    connect_screens();
    for (engine::Node* n : get_tree()->get_nodes_in_group("sliders"))
        if (auto* c = dynamic_cast<engine::Control*>(n)) sliders.push_back(c);

    SOUNDS().play_music("Main_Menu");
    SOUNDS().reset_music_props();
    SOUNDS().music_on();

    if (main_menu_) {
        if (!enable_debug_texts)
            if (auto* logs = main_menu_->require_node<engine::CanvasItem>("TopRow/CheckLogs")) logs->hide();
        if (MainMenuButtons* buttons = main_menu_->buttons()) {
            // The chooser and the buttons zoom about the middle of the button group.
            buttons->rect_pivot_offset = buttons->get_size() * 0.5f;
            if (mode_chooser_) mode_chooser_->rect_pivot_offset = buttons->rect_pivot_offset;
        }
    }
    // _set_what_on_screen() stays silent for a name equal to the present one, so the first screen
    // needs a report of its own.
    if (!reported_) {
        reported_ = true;
        engine::Report::get().milestone("screen_shown", what_on_screen);
    }
}

void StartScene::connect_screens() {
    if (main_menu_) {
        main_menu_->StartButton_pressed.connect(this, &StartScene::_on_MainMenu_StartButton_pressed);
        main_menu_->move_to_shop.connect(this, [this] { move_to("MainMenu", "Shop"); });
        main_menu_->move_to_missions.connect(this, [this] { move_to("MainMenu", "Missions"); });
        main_menu_->move_to_notes.connect(this, [this] { move_to("MainMenu", "Notes"); });
    }
    for (const char* name : {"Shop", "Missions", "Notes"})
        if (MenuScreen* s = screen(name)) {
            // Copied into a string that the handler keeps by value, since the loop variable is
            // gone by the time the signal is raised.
            const std::string from = name;
            s->move_to_main_menu.connect(this, [this, from] { move_to(from, "MainMenu"); });
        }
    if (mode_chooser_) {
        mode_chooser_->start_game.connect(this, &StartScene::start_game);
        mode_chooser_->exit_pressed.connect(this, &StartScene::_on_FlexModes_exit_pressed);
    }
    if (auto* field = get_node_or_null("NotifyLayer/NotifiesField"))
        if (auto* notices = dynamic_cast<NotifyField*>(field))
            notices->note_notify_showed.connect(this, &StartScene::_on_NotifiesField_note_notify_showed);
}

MenuScreen* StartScene::screen(const std::string& name) const {
    return require_node<MenuScreen>(name);
}

void StartScene::_set_what_on_screen(const std::string& name) {
    if (name == what_on_screen) return;
    what_on_screen = name;
    engine::Report::get().milestone("screen_shown", name);
}

// --- screen moves ---

void StartScene::move_to(const std::string& from, const std::string& to) {
    // Checked before anything is changed, so a refused move alters neither the music pitch nor
    // came_from_notes.
    if (!is_animation_done) return;
    MenuScreen* out = screen(from);
    MenuScreen* in = screen(to);
    if (!out || !in) return;
    const engine::Vec2 view = engine::screen_size();
    // Worked out before either slide begins, because the main menu's target depends on where the
    // incoming screen is waiting. With Missions at {1920, 0} the menu leaves to {-1920, 0}; with
    // Shop at {0, 1080} it leaves to {0, -1080}.
    engine::Vec2 target;
    if (from == "Notes") {
        target = {-view.x, 0.0f};
        SOUNDS().change_music_pitch(1.0);
    } else if (from == "MainMenu") {
        // The main menu leaves on the side opposite to where the other screen comes from.
        target = in->get_global_position() * -1.0f;
        if (to == "Notes") SOUNDS().change_music_pitch(notes_music_pitch);
    } else if (from == "Shop") {
        target = out->start_position();
    } else if (from == "Missions") {
        target = {view.x, 0.0f};
    }
    if (main_menu_) main_menu_->came_from_notes = from == "Notes";
    in->slide_to({}, move_time);
    out->slide_to(target, move_time);
}

// The view follows the finger, so a swipe to the left brings in the screen lying to the right. The
// chooser's name "FlexModes" matches no branch, so swipes do nothing while that is the name on
// record.
void StartScene::move_by_swipe(const std::string& direction) {
    engine::log_line(what_on_screen);
    const std::string& on = what_on_screen;
    if (on == "MainMenu") {
        if (direction == "right")
            move_to("MainMenu", "Notes");
        else if (direction == "left")
            move_to("MainMenu", "Missions");
        else if (direction == "up")
            move_to("MainMenu", "Shop");
    } else if (on == "Missions") {
        if (direction == "right") move_to("Missions", "MainMenu");
    } else if (on == "Notes") {
        if (direction == "left") {
            move_to("Notes", "MainMenu");
            if (MenuScreen* notes = screen("Notes")) notes->close_full_screen();
        }
    } else if (on == "CosmeticShop" || on == "BonusesShop") {
        // The shop reports the page in view rather than itself, so both page names lead here. On
        // the cosmetic page left goes on to the bonuses and right does nothing; on the bonus page
        // it is the other way round.
        MenuScreen* shop = screen("Shop");
        if (direction == "down")
            move_to("Shop", "MainMenu");
        else if (direction == "left" && on == "CosmeticShop" && shop)
            shop->change_page("Bonuses");
        else if (direction == "right" && on == "BonusesShop" && shop)
            shop->change_page("Cosmetics");
    }
}

// Shuts move_to() until _on_slide_ended() or _on_Tween_tween_all_completed() opens it again.
void StartScene::_on_slide_started(engine::Object*, const std::string&) {
    is_animation_done = false;
}

void StartScene::_on_slide_ended(engine::Object*, const std::string&) {
    is_animation_done = true;
}

// --- the mode chooser ---

void StartScene::_on_MainMenu_StartButton_pressed() {
    if (!enable_flex_modes) {
        start_game("STORY");
        return;
    }
    open_mode_chooser();
}

void StartScene::open_mode_chooser() {
    if (!mode_chooser_) return;
    _set_what_on_screen("FlexModes");
    engine::Report::get().milestone("panel_opened", "FlexModes");
    // Stays disabled until _on_FlexModes_exit_pressed(), so another press can't begin the opening
    // zoom a second time.
    if (auto* start = main_menu_ ? main_menu_->require_node<engine::BaseButton>(
                                       "Buttons/MainButtonsContainer/StartButton")
                                 : nullptr)
        start->disabled = true;
    // The closing zoom ends by hiding the chooser, so it must be shown again before it can fade
    // in.
    mode_chooser_->show();
    zoom(0.5f, 1.0f, 1.0f, 1.5f);
}

void StartScene::_on_FlexModes_exit_pressed() {
    _set_what_on_screen("MainMenu");
    engine::Report::get().milestone("panel_closed", "FlexModes");
    if (main_menu_) {
        if (auto* start =
                main_menu_->require_node<engine::BaseButton>("Buttons/MainButtonsContainer/StartButton"))
            start->disabled = false;
        // The parts were hidden when the opening zoom ended, and have to be visible again before
        // they can fade in.
        main_menu_->set_menu_parts_visible(true);
    }
    zoom(1.0f, 0.5f, 1.5f, 1.0f);
}

// Fade directions come from the scale directions. Opening is zoom(0.5, 1, 1, 1.5): the chooser
// grows, so its alpha runs from 0 to 1, and the buttons grow past their resting size, so theirs
// runs from 1 to 0. Closing reverses both. On a view 720 high k is about 0.667, and the opening
// chooser is drawn from about 0.333 up to 0.667.
void StartScene::zoom(float chooser_from, float chooser_to, float buttons_from, float buttons_to) {
    MainMenuButtons* buttons = main_menu_ ? main_menu_->buttons() : nullptr;
    if (!tween_ || !buttons || !mode_chooser_) return;
    // Opaque where the scale is 1: the chooser fades in as it grows, the buttons fade out.
    const float chooser_alpha_from = chooser_from < chooser_to ? 0.0f : 1.0f;
    const float buttons_alpha_from = buttons_from < buttons_to ? 1.0f : 0.0f;
    // Both are laid out in units of the reference screen, so their resting scale is the view's.
    const float k = engine::screen_size().y / 1080.0f;
    auto scale = [this, k](engine::Control* c, float from, float to) {
        tween_->interpolate<engine::Vec2>(
            c, k_scale_key, [c](engine::Vec2 s) { c->rect_scale = s; }, {from * k, from * k},
            {to * k, to * k}, zoom_time, engine::Trans::Quint, engine::Ease::InOut);
    };
    auto fade = [this](engine::Control* c, float from, float to) {
        tween_->interpolate<float>(
            c, k_alpha_key, [c](float a) { c->modulate.a = a; }, from, to, zoom_time, engine::Trans::Quint,
            engine::Ease::InOut);
    };
    scale(mode_chooser_, chooser_from, chooser_to);
    fade(mode_chooser_, chooser_alpha_from, 1.0f - chooser_alpha_from);
    scale(buttons, buttons_from, buttons_to);
    fade(buttons, buttons_alpha_from, 1.0f - buttons_alpha_from);
    tween_->start();
}

void StartScene::_on_Tween_tween_all_completed() {
    MainMenuButtons* buttons = main_menu_ ? main_menu_->buttons() : nullptr;
    // The alpha left by the zoom tells which way it went. The side that reached 0 is hidden only
    // now, as doing so earlier would cut off its fade.
    if (buttons && buttons->modulate.a <= 0.0f)
        main_menu_->set_menu_parts_visible(false);
    else if (mode_chooser_ && mode_chooser_->modulate.a <= 0.0f)
        mode_chooser_->hide();
    is_animation_done = true;
}

// --- starting a game ---

void StartScene::start_game(const std::string& mode) {
    GlobalState& g = G();
    g.GAME_MODE = mode;
    if (mode == "STORY" && !g.NOT_FIRST_START && make_cinematic_overlay) {
        start_new_game_anim();
    } else if (main_menu_) {
        main_menu_->go_to("Main");
    }
    stop_flyby();
}

void StartScene::stop_flyby() {
    // Scenes built without the background (some tests) have no flyby to stop.
    if (auto* zone = get_node_or_null<UnderpantsSpawnZone>("BackgroundParallax/UnderpantsSpawnZone"))
        zone->stop();
}

void StartScene::_on_NotifiesField_note_notify_showed() {
    if (timer_) timer_->start(0.1);
}

void StartScene::_on_Timer_timeout() {
    GlobalState& g = G();
    // Only the cinematic's closing notice starts the first run; any other notice in the menu does not.
    if (g.NOT_FIRST_START || !g.NEW_GAME_ANIM_SHOWING) return;
    // Set and saved before leaving, so the next story start skips the cinematic and a further
    // timeout returns at the check above.
    g.NOT_FIRST_START = true;
    g.save_all();
    if (main_menu_) main_menu_->go_to("Main");
}

// --- the new-game cinematic ---

CinematicOverlay* StartScene::cinematic_overlay() const {
    // Present only while the cinematic plays.
    return get_node_or_null<CinematicOverlay>("NewGameBlackScreen");
}

// Counting a queued node as gone keeps remove_cinematic() from repeating its sound reset within
// the same frame.
Cinematic* StartScene::cinematic() const {
    // Present only while the cinematic plays; one leaving at the end of this frame counts as gone.
    auto* cinematic = get_node_or_null<Cinematic>("NewGameAnimation2");
    return cinematic && !cinematic->is_queued_for_deletion() ? cinematic : nullptr;
}

void StartScene::start_new_game_anim() {
    // A second start while the overlay is up is ignored. The overlay is found by name, so what the
    // factory builds must be called "NewGameBlackScreen", or this check and the later steps won't
    // find it.
    if (!make_cinematic_overlay || cinematic_overlay()) return;
    auto* overlay = add(make_cinematic_overlay());
    // Right after the swipe detector: over the screens, under the notices.
    if (auto* swipes = get_node_or_null<SwipeDetector>("SwipeDetector"))
        move_child(overlay, swipes->get_index() + 1);
    engine::Report::get().milestone("cinematic_started", "");
    overlay->enable_white_screen();
    GlobalState& g = G();
    // Lets _on_Timer_timeout() accept the closing note; without it the timeout would return early
    // and the first run would not begin.
    g.NEW_GAME_ANIM_SHOWING = true;
    Sounds& sounds = SOUNDS();
    sounds.set_muffling(true, false);
    sounds.play_effect("ship_explosion");
    sounds.music_off();
    sounds.muting_music();
}

// Each step waits for the overlay animation of that name to end, so renaming an animation would
// stall the chain there. Names not listed are ignored, and so is a call that comes after the
// overlay has gone.
void StartScene::_on_NewGameBlackScreen_animation_finished(const std::string& name) {
    CinematicOverlay* overlay = cinematic_overlay();
    if (!overlay) return;
    if (name == "white_enabling") {
        add_cinematic();
        overlay->clear_own_layer();
    } else if (name == "enabling") {
        remove_cinematic();
        show_new_note();
    } else if (name == "disabling") {
        overlay->queue_free();
    }
}

void StartScene::add_cinematic() {
    if (!make_cinematic || cinematic()) return;
    // Looked up for its index: with the overlay at 4 the cinematic is moved to 5, directly after
    // it in child order.
    CinematicOverlay* overlay = cinematic_overlay();
    auto* shown = add(make_cinematic());
    if (overlay) move_child(shown, overlay->get_index() + 1);
}

void StartScene::remove_cinematic() {
    if (Cinematic* shown = cinematic()) {
        shown->queue_free();
        engine::Report::get().milestone("cinematic_ended", "");
        // The cinematic faded the music bus away on its own and nothing else would bring it back: the bus
        // goes back to the set volume, muted until the run starts its own music.
        Sounds& sounds = SOUNDS();
        sounds.music_off();
        sounds.change_music_volume(G().MUSIC_VOLUME);
    }
}

void StartScene::enable_black_screen() {
    if (CinematicOverlay* overlay = cinematic_overlay()) overlay->enabling();
}

// The field's note_notify_showed signal, connected in connect_screens(), carries the chain on from
// here to the timer.
void StartScene::show_new_note() {
    if (auto* notices = require_node<NotifyField>("NotifyLayer/NotifiesField")) notices->show_note_notify();
}

// --- the back button ---

void StartScene::notification(engine::Notification what) {
    // The exit notice comes up whichever screen is in view, since what_on_screen isn't consulted.
    if (what == engine::Notification::GoBackRequest && exit_notify_) exit_notify_->show();
}

}  // namespace quorvel
