/*
 * Offers the advert, shows how it went and enforces the limit on rewards. Requests to show
 * something pass through showing(): "description" goes through offer(), which may turn it into
 * "try_later", and other states go straight to apply_state(). Entering "success" pays the cash,
 * counts the advert and saves, so it must happen once per reward. slide_in() and hiding() move the
 * panel and the screen beneath it in opposite directions, with prev_scene telling which screen
 * that is. process() keeps working while the panel is closed, to time the cash animation and to
 * end the wait.
 */
#include "menus/reward_panel.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "hud/quick_settings_menu.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

std::string reward_text(bool excited) {
    return "$" + std::to_string(GlobalState::CASH_REWARD) + " + " + std::to_string(GlobalState::XP_REWARD) +
           (excited ? " XP!" : " XP");
}

}  // namespace

RewardPanel::RewardPanel(std::string name) : SlidingPanel(std::move(name)) {
    now = [] { return engine::unix_time(); };
    // The close button also cancels a pending advert, so the panel handles it itself.
    close_button_hides = false;
}

void RewardPanel::ready() {
    SlidingPanel::ready();
    text_ = part<engine::Label>("Text");
    reward_label_ = part<engine::Label>("RewardLabel");
    joke_ = part<engine::Label>("Joke");
    exit_button_ = part<engine::Button>("ExitButton");
    loading_ = part<engine::Control>("Loading");
    if (exit_button_) exit_button_->pressed.connect(this, &RewardPanel::_on_ExitButton_pressed);
    if (auto* close = part<engine::BaseButton>("CloseButton"))
        close->pressed.connect(this, &RewardPanel::_on_CloseButton_pressed);
    // The panel listens to its own signal, so the emit in apply_state is what pays the cash.
    add_reward_to_cash.connect(this, &RewardPanel::pay_reward);
    const engine::Vec2 screen = G().SCREEN_SIZE;
    // The start position is just above the top edge: with a height of 600 and a scale of 1.5, y is
    // -900 - 40 = -940. On a screen 1080 high the shop position is then -940 + 3240 = 2300, well
    // below the bottom edge.
    orig_pos = {centre_position().x, -get_size().y * screen_scale() - 40.0f};
    pos_for_shop = orig_pos + engine::Vec2{0.0f, 3.0f * screen.y};
    set_global_position(orig_pos);
    apply_state("description");
    set_process(true);
}

// With the last advert at 1000 and the clock at 1600 this gives 1499 - 1600 + 1000 = 899 seconds,
// shown as "14m 59s". Zero still counts as waiting; the wait ends below zero.
std::int64_t RewardPanel::remaining_wait() const {
    return TIME_FOR_NEW_AD - now() + G().LAST_AD_TIME;
}

std::string RewardPanel::format_wait(std::int64_t seconds) {
    // A wait that is already over is shown as "0m 0s" rather than with negative numbers.
    seconds = std::max<std::int64_t>(seconds, 0);
    return std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s";
}

// Both slide_in() and hiding() ask this, so prev_scene must not change while the panel is out, or
// the wrong screen would be told to come back.
bool RewardPanel::opened_from_shop() const {
    return prev_scene == "CosmeticShop" || prev_scene == "BonusesShop";
}

void RewardPanel::open() {
    const std::string screen = what_on_screen ? what_on_screen() : "MainMenu";
    // Opening again from the panel itself keeps the earlier screen, since "Reward" is not a place
    // to return to.
    if (screen != "Reward") prev_scene = screen;
    showing("description");
}

// Result states change the looks without moving the panel, so one that arrives after the player
// closed it does not bring it back.
void RewardPanel::showing(const std::string& state) {
    if (state != "description") {
        apply_state(state);
        if (state == "try_later") slide_in();
        return;
    }
    offer();
    slide_in();
}

void RewardPanel::offer() {
    GlobalState& g = G();
    const std::int64_t t = now();
    if (g.LAST_AD_TIME > t) {
        // The clock went back: the wait counts from now, so it can neither vanish nor last for ages.
        engine::log_line("The clock is behind the last advert's time; the wait starts again from now");
        g.LAST_AD_TIME = t;
        g.save_all();
    }
    // Strictly greater, to agree with process(), which acts when remaining_wait() is below zero:
    // at exactly 1499 seconds both still wait.
    const bool waited = t - g.LAST_AD_TIME > TIME_FOR_NEW_AD;
    if (g.WATCHED_ADS_Q < MAX_ADS_Q || waited) {
        // A full wait clears the count even below the limit: one advert followed by 1500 idle
        // seconds gives two new ones. With two watched and 600 seconds gone, the answer is
        // "try_later".
        if (waited && g.WATCHED_ADS_Q != 0) {
            g.WATCHED_ADS_Q = 0;
            g.save_all();
        }
        apply_state("description");
    } else {
        apply_state("try_later");
    }
}

bool RewardPanel::can_come_in_over(const std::string& screen) {
    return screen == "MainMenu" || screen == "CosmeticShop" || screen == "BonusesShop";
}

// The block changes with "description" and "try_later" alone; the other states leave it as it was.
// A name outside the table keeps the previous text and button, but still becomes current_case and
// blanks the reward label and the joke.
void RewardPanel::apply_state(const std::string& state) {
    current_case = state;
    if (state == "description") are_reward_blocked = false;
    if (state == "try_later") are_reward_blocked = true;
    struct Look {
        const char* state;
        const char* text;
        const char* exit;
    };
    static constexpr Look k_looks[] = {
        {"description", "ad_panel_description", "ad_panel_ok"},
        {"loading", "ad_panel_loading", "ad_panel_stop_loading"},
        {"success", "ad_panel_success", "ad_panel_success_ok"},
        {"error", "ad_panel_error", "ad_panel_error_ok"},
        {"exited", "ad_panel_early_close", "ad_panel_early_close_ok"},
        {"try_later", "ad_panel_try_later", "ad_panel_try_later_ok"},
    };
    for (const Look& look : k_looks) {
        if (state != look.state) continue;
        if (text_) text_->set_text(look.text);
        if (exit_button_) exit_button_->set_text(look.exit);
    }
    if (reward_label_) {
        if (state == "description") {
            reward_label_->set_text(reward_text(true));
        } else if (state == "success") {
            reward_label_->set_text(reward_text(false));
        } else if (state == "try_later") {
            reward_label_->set_text(format_wait(remaining_wait()));
        } else {
            reward_label_->set_text("");
        }
    }
    if (joke_) joke_->set_text(state == "description" || state == "success" ? "ad_panel_joke" : "");
    if (loading_) loading_->set_visible(state == "loading");
    if (text_) text_->valign = state == "loading" ? engine::VAlign::Top : engine::VAlign::Center;
    if (state == "success") {
        // The payment comes before save_all so that the new cash, the time and the count are saved
        // together. The time starts the wait again with each reward.
        add_reward_to_cash.emit();
        GlobalState& g = G();
        g.LAST_AD_TIME = now();
        ++g.WATCHED_ADS_Q;
        g.save_all();
    }
}

void RewardPanel::pay_reward() {
    G().CASH = GlobalState::saturated_add(G().CASH, GlobalState::CASH_REWARD);
}

void RewardPanel::slide_in() {
    // Without this check a second opening would throw a visible panel back to its start position
    // and send the screen beneath away again.
    if (is_showed) return;
    if (opened_from_shop()) {
        shop_moving.emit(false);
        set_global_position(pos_for_shop);
    } else {
        main_menu_buttons_showing.emit(false);
        set_global_position({orig_pos.x, orig_pos.y});
    }
    show();
    slide_to(centre_position(), slide_time);
    is_showed = true;
    if (QuickSettingsMenu* menu = holder()) menu->hide_inactives(get_name());
}

void RewardPanel::hiding() {
    if (!is_showed) return;
    engine::Vec2 end = orig_pos;
    if (opened_from_shop()) {
        shop_moving.emit(true);
        end = pos_for_shop;
    } else {
        main_menu_buttons_showing.emit(true);
    }
    is_showed = false;
    slide_to({get_global_position().x, end.y}, slide_time);
    // The countdown starts on every close, whether or not a reward was paid.
    cash_pause_left_ = cash_pause_time;
}

void RewardPanel::process(double dt) {
    if (loading_ && loading_->is_visible())
        loading_->rect_rotation += static_cast<float>(loading_turn_rate * dt);
    // A negative value means no countdown. From 0.5 with steps of 0.3 it goes to 0.2 and then
    // -0.1, which raises the signal once and leaves it idle.
    if (cash_pause_left_ >= 0.0) {
        cash_pause_left_ -= dt;
        if (cash_pause_left_ < 0.0) cash_change_due.emit();
    }
    if (!are_reward_blocked) return;
    // Each of the three ways below reaches offer(), which now finds the wait over and applies
    // "description"; that clears are_reward_blocked, so this does not run again on the next frame.
    if (remaining_wait() < 0) {
        // The wait is over: the offer comes back, sliding in by itself if the panel was closed and the player
        // is on a screen it slides in over; elsewhere (the notes, the missions, another panel) it waits for
        // the next opening.
        const std::string screen = what_on_screen ? what_on_screen() : "MainMenu";
        if (is_showed)
            showing("description");
        else if (can_come_in_over(screen))
            open();
        else
            offer();
        return;
    }
    if (current_case == "try_later") {
        if (text_) text_->set_text("ad_panel_try_later");
        if (reward_label_) reward_label_->set_text(format_wait(remaining_wait()));
    }
}

// One button serves all the states. In "description" it asks for the advert and the panel stays
// open for the answer; in the others it closes the panel, first calling off the advert where none
// has played.
void RewardPanel::_on_ExitButton_pressed() {
    if (current_case == "description") {
        start_ad_loading.emit();
        SOUNDS().play_effect("Button_Click");
        return;
    }
    if (current_case == "loading" || current_case == "error" || current_case == "try_later")
        stop_ad_loading.emit();
    hiding();
    SOUNDS().play_effect("button_click_back");
}

// The stop goes out in any state; from "description" it does no harm, as the next start clears the
// flow's cancelled flag.
void RewardPanel::_on_CloseButton_pressed() {
    stop_ad_loading.emit();
    hiding();
    SOUNDS().play_effect("button_click_back");
}

}  // namespace quorvel
