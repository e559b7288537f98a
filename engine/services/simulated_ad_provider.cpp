/*
 * Plays a house advert on an overlay, with timers standing in for an advert network. `load` starts
 * a countdown for one kind of advert, `process` runs it down and `finish_load` reports the
 * outcome. `show` then uses up the loaded advert, mutes the sound and starts the display clock,
 * and `process` unlocks the close button when the time is up. `close` restores the sound and
 * reports the end, with the reward if a rewarded advert ran its full length.
 */
#include "engine/services/simulated_ad_provider.hpp"

#include <cmath>

#include "engine/audio/mixer.hpp"
#include "engine/core/random.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_source.hpp"
#include "engine/ui/texture_rect.hpp"

namespace engine {

namespace {
constexpr int k_advert_layer = 100;  // above every layer of the game
const Color k_backdrop = Color::from_rgba8(0x14, 0x12, 0x24, 0xf2);
const Color k_card = Color::from_rgba8(0xff, 0xf4, 0xd6);
// Dark ink on the cream card: the theme's light text would vanish on it.
const Color k_ink = Color::from_rgba8(0x1d, 0x1b, 0x2e);
const Color k_soft_ink = Color::from_rgba8(0x4a, 0x3f, 0x5c);
}  // namespace

SimulatedAdProvider::SimulatedAdProvider(HouseAdvert advert, bool fail_every_load, SimulatedAdTiming timing)
    : AdProvider("AdProvider"),
      advert_(std::move(advert)),
      fail_every_load_(fail_every_load),
      timing_(timing) {
    // Adverts keep running while the game is paused behind them.
    set_pause_mode(PauseMode::Process);
}

void SimulatedAdProvider::ready() {
    build_screen();
    set_process(true);
}

void SimulatedAdProvider::build_screen() {
    // Sizes and places are fractions of the screen, and the card's children are placed from the
    // card's own corner. On a 1000 by 2000 screen the card is 700 wide, and the button starts at
    // 270 and is 160 wide, so its middle falls at 350, the middle of the card.
    const Vec2 size = screen_size();
    screen_ = make_child<CanvasLayer>("AdvertScreen");
    screen_->layer = k_advert_layer;
    screen_->visible = false;
    auto* backdrop = screen_->make_child<ColorRect>("Backdrop");
    backdrop->color = k_backdrop;
    backdrop->mouse_filter = Control::MouseFilter::Stop;  // the game underneath gets no touches
    backdrop->set_rect({{}, size});
    auto* card = backdrop->make_child<ColorRect>("Card");
    card->color = k_card;
    card->set_rect({size * 0.15f, size * 0.7f});
    auto* title = card->make_child<Label>("Title");
    title->set_text(advert_.title);
    title->add_font_override(static_cast<int>(size.y * 0.06f), true);
    title->align = HAlign::Center;
    title->add_color_override("font_color", k_ink);
    title->set_rect({{0, size.y * 0.04f}, {size.x * 0.7f, size.y * 0.1f}});
    auto* picture = card->make_child<TextureRect>("Picture");
    picture->texture = load_texture(advert_.picture_path);
    picture->stretch_mode = TextureRect::StretchMode::KeepAspectCentered;
    picture->set_rect({{size.x * 0.2f, size.y * 0.16f}, {size.x * 0.3f, size.y * 0.28f}});
    auto* body = card->make_child<Label>("Body");
    body->set_text(advert_.body);
    body->autowrap = true;
    body->align = HAlign::Center;
    body->add_font_override(static_cast<int>(size.y * 0.032f));
    body->add_color_override("font_color", k_ink);
    body->set_rect({{size.x * 0.05f, size.y * 0.46f}, {size.x * 0.6f, size.y * 0.1f}});
    countdown_ = card->make_child<Label>("Countdown");
    countdown_->align = HAlign::Center;
    countdown_->add_font_override(static_cast<int>(size.y * 0.028f));
    countdown_->add_color_override("font_color", k_soft_ink);
    countdown_->set_rect({{0, size.y * 0.57f}, {size.x * 0.7f, size.y * 0.04f}});
    close_button_ = card->make_child<Button>("CloseButton");
    close_button_->set_text(advert_.close_text);
    close_button_->set_rect({{size.x * 0.27f, size.y * 0.6f}, {size.x * 0.16f, size.y * 0.07f}});
    // `close` does not check the display time itself; it relies on the button staying disabled
    // until `process` enables it.
    close_button_->pressed.connect(this, &SimulatedAdProvider::close);
}

// `load_left_` holds the seconds until a pending request is answered, and a negative value means
// none is pending. The answer never comes from inside this call, even with no latency, because it
// is `process` that calls `finish_load`.
void SimulatedAdProvider::load(AdKind kind) {
    if (load_left_[index(kind)] >= 0.0) return;  // the answer to the pending request serves this one too
    // An advert left from an earlier request (its caller went away) is reported again on the next frame, so
    // every request is answered and nobody waits for a `loaded` that never comes.
    load_left_[index(kind)] = loaded_[index(kind)] ? 0.0 : timing_.load_latency;
}

bool SimulatedAdProvider::is_loaded(AdKind kind) const {
    return loaded_[index(kind)];
}

void SimulatedAdProvider::finish_load(AdKind kind) {
    // The countdown is reset before either signal, so a handler that calls `load` again starts a
    // new request instead of being taken for a duplicate of this one.
    load_left_[index(kind)] = -1.0;
    if (fail_every_load_) {
        failed_to_load.emit(kind, k_no_fill_error);
        return;
    }
    loaded_[index(kind)] = true;
    loaded.emit(kind);
}

void SimulatedAdProvider::show(AdKind kind) {
    // A call while an advert is up, or with none loaded, changes nothing and raises no signal.
    if (showing_ || !loaded_[index(kind)]) return;
    loaded_[index(kind)] = false;  // an advert object is used once
    showing_ = true;
    showing_kind_ = kind;
    shown_for_ = 0.0;
    reward_paid_ = false;
    auto& mixer = Mixer::get();
    // The earlier mute state is kept for `close`, so a game that was already muted stays muted
    // after the advert.
    was_master_muted_ = mixer.is_bus_mute("Master");
    mixer.set_bus_mute("Master", true);
    if (screen_) screen_->visible = true;
    if (close_button_) close_button_->disabled = true;
}

void SimulatedAdProvider::close() {
    if (!showing_) return;
    // The advert is fully put away before any signal goes out, so a handler may call `show` for
    // another one straight away.
    showing_ = false;
    if (screen_) screen_->visible = false;
    Mixer::get().set_bus_mute("Master", was_master_muted_);
    // The kind and the right to a reward are settled before the signals, since a handler that
    // shows another advert overwrites `showing_kind_` and `shown_for_`. With a rewarded length of
    // 5 seconds, a close at 4.9 pays nothing but still emits `closed`.
    AdKind kind = showing_kind_;
    bool pays = kind == AdKind::Rewarded && shown_for_ >= timing_.rewarded_length;
    // Real networks report the reward before or after the close; callers must handle both orders.
    bool reward_first = decor_rng().randi() % 2 == 0;
    if (pays && reward_first) rewarded.emit();
    closed.emit(kind);
    if (pays && !reward_first) rewarded.emit();
}

// Obeys the same lock as the button, and returns true only when it did close an advert.
bool SimulatedAdProvider::close_if_allowed() {
    if (!showing_ || (close_button_ && close_button_->disabled)) return false;
    close();
    return true;
}

void SimulatedAdProvider::process(double dt) {
    // Both countdowns run whether or not an advert is on screen, so the next one can load while
    // another plays.
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
        double& left = load_left_[index(kind)];
        // A countdown of exactly 0 passes this test, which is how an advert already loaded gets
        // reported on the next frame.
        if (left < 0.0) continue;
        left -= dt;
        if (left <= 0.0) finish_load(kind);
    }
    if (!showing_) return;
    shown_for_ += dt;
    double length = showing_kind_ == AdKind::Rewarded ? timing_.rewarded_length : timing_.interstitial_length;
    // A long frame can overshoot the length, so the rest is held at zero.
    double left = std::max(0.0, length - shown_for_);
    if (countdown_) {
        std::string prefix = showing_kind_ == AdKind::Rewarded ? shown_text(advert_.reward_text) + " " : "";
        // Rounding up makes 4.2 seconds read as 5 and keeps 1 on screen until the time is really
        // over; the text then empties in the same frame that unlocks the button.
        countdown_->set_text(left > 0.0 ? prefix + std::to_string(static_cast<int>(std::ceil(left))) : "");
    }
    if (close_button_ && left <= 0.0) close_button_->disabled = false;
}

}  // namespace engine
