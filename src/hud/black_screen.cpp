/*
 * Plays the two fades around a scene switch and reports their ends. enabling() and disabling()
 * show the overlay and start an animation, and the animation's finish handler raises the matching
 * signal, so callers continue from the signal and not from the call. The choice of the rare
 * picture travels to the next scene's BlackScreen through a flag in the global state.
 */
#include "hud/black_screen.hpp"

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// One fade in this many shows the rare loading picture.
constexpr std::uint32_t k_rare_picture_odds = 100;
}  // namespace

// Keeps processing during a pause, so a fade started from a paused game still finishes.
BlackScreen::BlackScreen(std::string name) : engine::CanvasLayer(std::move(name)) {
    set_pause_mode(engine::PauseMode::Process);
}

void BlackScreen::ready() {
    overlay_ = get_node<engine::Control>("Overlay");
    picture_ = get_node<engine::TextureRect>("Overlay/LoadingPicture");
    caption_ = get_node<engine::Label>("Overlay/LoadingLabel");
    animation_ = get_node<engine::AnimationPlayer>("AnimationPlayer");
    if (animation_) {
        animation_->animation_finished.connect(this, &BlackScreen::_on_AnimationPlayer_animation_finished);
        // The very first start (language and graphics still to choose) gets slower, calmer fades.
        if (!G().WAS_LANGUAGE_SELECTED || !G().WAS_GRAPHICS_SET) animation_->playback_speed = 0.5;
    }
    localization();
    // The texture has to be set before place_picture(), which takes the proportions from it and
    // does nothing without one.
    if (picture_) picture_->texture = loading_picture;
    place_picture();
    // Scenes start black and fade in; the main menu's own fade starts clear, since the menu opens on it.
    const bool starts_black = !get_parent() || get_parent()->get_name() != "MainMenu";
    if (overlay_) {
        overlay_->set_visible(starts_black);
        overlay_->modulate.a = starts_black ? 1.0f : 0.0f;
    }
}

// At twice the reference height k is 2, so a 520 wide picture becomes 1040, and a texture twice as
// wide as high gives a height of 520. The result is centred in the view.
void BlackScreen::place_picture() {
    if (!picture_ || !picture_->texture) return;
    const engine::Vec2 view = engine::screen_size();
    // Sized by the frame's height, so the picture and its caption look the same at every width.
    const float k = view.y / engine::k_frame_height;
    const engine::Vec2 unit = picture_->texture->get_size();
    const float w = picture_width * k;
    const float h = unit.x > 0.0f ? w * unit.y / unit.x : 0.0f;
    picture_->set_rect({{(view.x - w) * 0.5f, (view.y - h) * 0.5f}, {w, h}});
    if (caption_) {
        caption_->rect_scale = {k, k};
        // The label is drawn scaled by k, so its width is divided by k to span the view exactly:
        // 3840 / 2 = 1920 units, drawn 3840 wide.
        caption_->set_rect({{0.0f, (view.y + h) * 0.5f + caption_gap * k}, {view.x / k, 80.0f}});
    }
}

void BlackScreen::localization() {
    if (caption_) caption_->set_text("loading_screen_label");
}

bool BlackScreen::is_fading() const {
    return animation_ && animation_->is_playing();
}

bool BlackScreen::is_overlay_visible() const {
    return overlay_ && overlay_->is_visible();
}

void BlackScreen::enabling() {
    engine::log_line("Enabling black screen...");
    // Without a rare picture no number is drawn and the normal one is used.
    const bool rare = rare_loading_picture && engine::decor_rng().randi() % k_rare_picture_odds == 0;
    if (rare) G().CHARGED_UNDERPANTS_LOADING = true;
    if (picture_) picture_->texture = rare ? rare_loading_picture : loading_picture;
    if (overlay_) overlay_->show();
    if (animation_) animation_->play("enabling");
    SOUNDS().set_muffling(true, false);
}

void BlackScreen::disabling() {
    engine::log_line("Disabling black screen...");
    // A call during either fade is dropped, not queued, and leaves the rare-picture flag set for a
    // later call.
    if (is_fading()) return;
    GlobalState& g = G();
    if (g.CHARGED_UNDERPANTS_LOADING) {
        if (picture_ && rare_loading_picture) picture_->texture = rare_loading_picture;
        // Cleared once used, so the rare picture lasts for a single switch.
        g.CHARGED_UNDERPANTS_LOADING = false;
    }
    if (overlay_) overlay_->show();
    if (animation_) animation_->play("disabling");
}

// After "enabling" the overlay stays up to cover the switch. After "disabling" it is hidden before
// the signal, so listeners already find is_overlay_visible() false.
void BlackScreen::_on_AnimationPlayer_animation_finished(const std::string& name) {
    if (name == "enabling") {
        enabled.emit();
    } else if (name == "disabling") {
        if (overlay_) overlay_->hide();
        disabled.emit();
    }
}

}  // namespace quorvel
