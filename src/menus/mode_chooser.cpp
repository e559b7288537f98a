/*
 * Runs the choice of a game mode: a tap on an open mode emits `start_game`, while a tap on a
 * locked one, a long press or a card key opens the info card. `ready()` wires the buttons and then
 * unlocks the modes whose score threshold has been reached. `curr_hold` carries the held mode from
 * the press to the timer, and `info_showed` keeps taps, keys and the exit from acting until the
 * card is closed. Thresholds, the total score and the list of opened modes live in the global
 * state.
 */
#include "menus/mode_chooser.hpp"

#include <algorithm>
#include <cctype>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/translations.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
const char* const k_modes[] = {"STORY", "CHILL", "GOLDEN", "EVENTS"};

std::string lower(std::string s) {
    // Taking each character as unsigned keeps the argument within the range `std::tolower`
    // accepts.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool opened(const std::string& mode) {
    const auto& list = G().OPENED_GAMEMODES;
    return list.is_array() && std::find(list.begin(), list.end(), GlobalState::Json(mode)) != list.end();
}

// Replaces "{0}" in a translated text with a value.
std::string fill_placeholder(std::string text, const std::string& value) {
    // Only the first placeholder is replaced; a text without one comes back unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

ModeChooser::ModeChooser(std::string name) : engine::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
    hide();
}

// STORY is open whatever the opened list holds, so it needs no entry there.
bool ModeChooser::is_open(const std::string& mode) {
    return mode == "STORY" || opened(mode);
}

void ModeChooser::ready() {
    card_ = require_node<engine::Control>("InfoCard");
    card_player_ = require_node<engine::AnimationPlayer>("InfoCard/AnimationPlayer");
    info_timer_ = require_node<engine::Timer>("InfoTimer");
    tip_ = require_node<engine::Label>("Tip");
    if (info_timer_) info_timer_->timeout.connect(this, &ModeChooser::_on_InfoTimer_timeout);
    if (auto* colors = require_node<engine::Timer>("ColorTimer"))
        colors->timeout.connect(this, &ModeChooser::update_button_colors);
    if (auto* close = require_node<engine::BaseButton>("InfoCard/CloseButton"))
        close->pressed.connect(this, &ModeChooser::_on_CloseCard_pressed);
    exit_ = require_node<engine::BaseButton>("ExitButton");
    if (exit_) exit_->pressed.connect(this, &ModeChooser::_on_ExitButton_pressed);
    if (card_) card_->hide();
    if (tip_ && G().WAS_GAMEMODE_TIP_SHOWED) tip_->hide();
    if (auto* title = require_node<engine::Label>("Title")) title->set_text("fm_choosegamemode");
    if (tip_) tip_->set_text("fm_tip");
    for (const char* mode : k_modes) hook_button(mode);
    check_for_gamemodes();
    set_process_input(true);
}

void ModeChooser::input(const engine::InputEvent& event) {
    if (event.kind != engine::InputKind::Key || !is_visible_in_tree() || info_showed || !focused_control)
        return;
    // The downcast depends on the kind check above, which has already turned away events that are
    // not keys.
    const auto& key = static_cast<const engine::InputEventKey&>(event);
    if (!key.pressed || key.echo || std::find(card_keys.begin(), card_keys.end(), key.key) == card_keys.end())
        return;
    engine::Control* focused = focused_control();
    // Focus can rest on a control elsewhere or on the exit button; only a mode button inside this
    // chooser has a name that `open_card()` can use.
    if (!focused || !is_ancestor_of(focused) || !focused->is_in_group("gm_buttons")) return;
    open_card(focused->get_name());
    if (get_tree()) get_tree()->set_input_as_handled();
}

void ModeChooser::hook_button(const std::string& mode) {
    auto* button = dynamic_cast<engine::BaseButton*>(find_child(mode));
    if (!button) {
        engine::log_line("FlexModes: there is no mode button \"" + mode + "\" in " + get_path());
        return;
    }
    if (auto* caption = button->require_node<engine::Label>("Name"))
        caption->set_text("fm_" + lower(mode) + "_name");
    button->button_down.connect(this, [this, mode] {
        curr_hold = mode;
        if (info_timer_) info_timer_->start();
    });
    // A release clears the hold but leaves the timer running; a timeout that then finds no held
    // mode opens no card.
    button->button_up.connect(this, [this] { curr_hold.clear(); });
    button->pressed.connect(this, [this, mode] { _on_mode_pressed(mode); });
}

void ModeChooser::check_for_gamemodes() {
    GlobalState& g = G();
    if (!g.OPENED_GAMEMODES.is_array()) g.OPENED_GAMEMODES = GlobalState::Json::array();
    for (const char* mode : {"EVENTS", "GOLDEN", "CHILL"}) {
        // Skipping modes already listed keeps duplicates out when the check is repeated, and a
        // mode once opened is not taken away here.
        if (opened(mode)) continue;
        // Reaching the threshold exactly is enough: 500 needed with a total of 500 opens the mode.
        // A mode without a threshold counts as needing 0.
        if (g.GAMEMODES_BY_POINTS.value(mode, 0) <= g.TOTAL_SCORE) g.OPENED_GAMEMODES.push_back(mode);
    }
    lock_gamemodes();
}

void ModeChooser::lock_gamemodes() {
    for (const char* mode : {"CHILL", "GOLDEN", "EVENTS"})
        if (auto* button = dynamic_cast<engine::CanvasItem*>(find_child(mode))) {
            button->modulate.a = opened(mode) ? 1.0f : locked_alpha;
            // The padlock stays only on the modes still to be opened.
            if (auto* lock = button->require_node<engine::CanvasItem>("Lock"))
                lock->set_visible(!opened(mode));
        }
}

// Tints the open modes with a share of the background colour on each timer tick. It writes
// `self_modulate`, while the locked look sits in the alpha of `modulate`, so the two do not
// overwrite each other.
void ModeChooser::update_button_colors() {
    const auto& c = G().BACKGROUND_COLORS;
    const engine::Color tint{static_cast<float>(c[0]) * tint_share, static_cast<float>(c[1]) * tint_share,
                             static_cast<float>(c[2]) * tint_share, 1.0f};
    if (!get_tree()) return;
    for (engine::Node* n : get_tree()->get_nodes_in_group("gm_buttons")) {
        auto* button = dynamic_cast<engine::CanvasItem*>(n);
        if (button && is_open(n->get_name())) button->self_modulate = tint;
    }
}

void ModeChooser::_on_mode_pressed(const std::string& mode) {
    if (info_showed) return;
    SOUNDS().play_effect("Button_Click");
    if (is_open(mode)) {
        start_game.emit(mode);
        return;
    }
    curr_hold = mode;
    open_card(mode);
}

void ModeChooser::_on_InfoTimer_timeout() {
    // A finger still down when the timer ends was a long press: the card opens and the tap is dropped.
    const std::string held = curr_hold;
    // If cancelling a button raises `button_up`, its handler clears `curr_hold`; the copy taken
    // above still names the held mode.
    for (const char* mode : k_modes)
        if (auto* button = dynamic_cast<engine::BaseButton*>(find_child(mode))) button->on_gui_cancel();
    if (!held.empty() && !info_showed) open_card(held);
}

// Fills the card for one mode and shows it. Translation keys come from the lowercased name: GOLDEN
// gives "fm_golden_text" and "fm_golden_name". A locked mode shows the score it needs in place of
// its description.
void ModeChooser::open_card(const std::string& mode) {
    GlobalState& g = G();
    card_mode_ = mode;
    const std::string key = "fm_" + lower(mode);
    std::string text;
    if (is_open(mode))
        text = engine::tr(key + "_text");
    else
        text =
            "[center]" +
            fill_placeholder(engine::tr("fm_locked"), std::to_string(g.GAMEMODES_BY_POINTS.value(mode, 0))) +
            "[/center]";
    if (auto* body = require_node<engine::RichTextLabel>("InfoCard/Text")) body->set_bbcode(text);
    if (auto* headline = require_node<engine::Label>("InfoCard/Headline")) headline->set_text(key + "_name");
    auto* icon = require_node<engine::TextureRect>("InfoCard/Icon");
    engine::Node* button = find_child(mode);
    // The card borrows the picture from the mode's own button, so it keeps its previous one if the
    // button or icon is not found.
    auto* source = button ? dynamic_cast<engine::TextureRect*>(button->find_child("Icon")) : nullptr;
    if (icon && source) icon->texture = source->texture;
    // The card height depends on `card_mode_`, which therefore has to be set before this call.
    panel_reposition();
    // The card is on top until it is closed: the way out of the chooser waits for it.
    if (exit_) exit_->disabled = true;
    if (card_) card_->show();
    if (card_player_) card_player_->play("enabling");
    info_showed = true;
    // The flag is saved the first time a card opens, and `ready()` reads it to keep the tip hidden
    // from then on.
    if (!g.WAS_GAMEMODE_TIP_SHOWED) {
        g.WAS_GAMEMODE_TIP_SHOWED = true;
        g.save_all();
    }
    if (tip_) tip_->hide();
    SOUNDS().play_effect("Button_Click");
}

void ModeChooser::panel_reposition() {
    if (!card_) return;
    const float h = card_mode_ == "GOLDEN" ? golden_card_height : card_height;
    const engine::Vec2 size{card_->get_size().x, h};
    card_->set_size(size);
    // Centres the resized card: 900 by 600 in a chooser of 1920 by 1080 lands at (510, 240).
    card_->set_position((get_size() - size) * 0.5f);
}

void ModeChooser::_on_CloseCard_pressed() {
    if (card_player_) card_player_->play_backwards("enabling");
    // The flag and the exit button are released at once, without waiting for the backward
    // animation to end.
    info_showed = false;
    if (exit_) exit_->disabled = false;
    SOUNDS().play_effect("button_click_back");
}

void ModeChooser::_on_ExitButton_pressed() {
    if (info_showed) return;
    exit_pressed.emit();
    SOUNDS().play_effect("Button_Click");
}

}  // namespace quorvel
