/*
 * Offers a visit to the store page and remembers when the offer last closed. is_due() tells
 * whether to ask; showing() and hiding() slide the panel between the centre and one screen height
 * above. Both answer buttons end in hiding(), which restarts the count of games.
 */
#include "menus/rate_us.hpp"

#include "audio/sounds.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

RateUs::RateUs(std::string name) : SlidingPanel(std::move(name)) {}

void RateUs::ready() {
    SlidingPanel::ready();
    // The panel waits one screen height above the centre and drops in from there.
    set_global_position(away_position());
    if (auto* l = part<engine::Label>("Headline")) l->set_text("rate_headline");
    if (auto* l = part<engine::Label>("Text")) l->set_text("rate_text");
    auto* yes = part<engine::BaseButton>("Yes");
    if (yes) {
        yes->pressed.connect(this, &RateUs::_on_Yes_pressed);
        // store_url is read here once, so it must be filled in before ready().
        yes->set_visible(!store_url.empty());
    }
    if (auto* later = part<engine::BaseButton>("Later"))
        later->pressed.connect(this, &RateUs::_on_Later_pressed);
    if (auto* check = part<engine::BaseButton>("DontRemind")) {
        // The box holds the opposite of the saved flag; setting it silently keeps the toggle
        // handler from running.
        check->set_pressed_no_signal(!G().SHOULD_RATE_SHOW);
        check->toggled.connect(this, &RateUs::_on_DontRemind_toggled);
    }
}

engine::Vec2 RateUs::away_position() const {
    return centre_position() - engine::Vec2{0.0f, G().SCREEN_SIZE.y};
}

bool RateUs::is_due(int frequency) const {
    const GlobalState& g = G();
    // With the last offer at game 10 and a frequency of 5, the next is due from game 15 on.
    return g.SHOULD_RATE_SHOW && !store_url.empty() && g.TOTAL_GAMES - g.LAST_TIME_RATE_SHOWED >= frequency;
}

void RateUs::showing() {
    if (is_showed) return;
    show();
    slide_to(centre_position(), slide_time);
    panel_showing.emit();
    is_showed = true;
}

void RateUs::hiding() {
    // A second call must not raise panel_hiding or save again.
    if (!is_showed) return;
    slide_to(away_position(), slide_time);
    is_showed = false;
    panel_hiding.emit();
    GlobalState& g = G();
    g.LAST_TIME_RATE_SHOWED = g.TOTAL_GAMES;
    g.save_all();
}

void RateUs::_on_Yes_pressed() {
    engine::open_url(store_url);
    hiding();
    SOUNDS().play_effect("Button_Click");
}

void RateUs::_on_Later_pressed() {
    hiding();
    SOUNDS().play_effect("button_click_back");
}

void RateUs::_on_DontRemind_toggled(bool on) {
    // Changes the flag in memory; the save_all() in hiding() writes it when the panel closes.
    G().SHOULD_RATE_SHOW = !on;
}

}  // namespace quorvel
