/*
 * Animates a pooled label through the phases in phase_. A remark goes from Idle through Showing,
 * Holding and Hiding to Gone, driven in turn by the tween, the hold timer and the tween again; a
 * banner goes straight from Idle to Hiding. Gone labels are hidden but kept, and once is_spare()
 * is true make_ready_again() returns them to Idle, the only phase from which the play methods
 * start.
 */
#include "hud/compliment_label.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "hud/compliments_system.hpp"

namespace quorvel {

using CS = ComplimentsSystem;

ComplimentLabel::ComplimentLabel(std::string name) : engine::Label(std::move(name)) {}

engine::Tween* ComplimentLabel::tween() const {
    return get_node<engine::Tween>("Tween");
}

engine::Timer* ComplimentLabel::hold_timer() const {
    return get_node<engine::Timer>("HoldTimer");
}

// A label removed in frame 120 is spare from frame 121 on; outside the tree it is never spare.
bool ComplimentLabel::is_spare() const {
    // Not in the frame it left: its own signals may still be running.
    return phase_ == Phase::Gone && get_tree() && get_tree()->frame_count() > gone_in_frame_;
}

// The animators are stopped first so that no leftover step overwrites the restored look. Scale,
// rotation, pivot and colour come from made_from_; without it they stay as the last showing left
// them. The label is still hidden afterwards.
void ComplimentLabel::make_ready_again() {
    if (engine::Tween* tw = tween()) tw->stop_all();
    if (engine::Timer* timer = hold_timer()) timer->stop();
    phase_ = Phase::Idle;
    settled_scale_ = {1.0f, 1.0f};
    if (made_from_) {
        rect_scale = made_from_->rect_scale;
        rect_rotation = made_from_->rect_rotation;
        rect_pivot_offset = made_from_->rect_pivot_offset;
        modulate = made_from_->modulate;
    }
}

void ComplimentLabel::set_alpha(float a) {
    modulate.a = a;
}

void ComplimentLabel::play_remark(bool is_death) {
    if (phase_ != Phase::Idle) return;
    engine::Tween* tw = tween();
    engine::Timer* timer = hold_timer();
    // The scale at the time of the call is the resting size; a death remark settles a quarter
    // larger, so 1.0 becomes 1.25.
    const engine::Vec2 base = rect_scale;
    settled_scale_ = is_death ? base * 1.25f : base;
    phase_ = Phase::Showing;
    if (!tw || !timer) {
        // Without its animator the remark cannot rise; it gives its place back at once.
        engine::log_once("A remark lacks its Tween or HoldTimer and is dropped");
        // Listeners still get hiding_started and then removed, in the same order as after a full
        // showing.
        phase_ = Phase::Hiding;
        hiding_started.emit();
        remove();
        return;
    }
    const auto angle = static_cast<float>(engine::decor_rng().randf_range(CS::min_rot, CS::max_rot));
    const auto t = CS::showing_anim_time;
    tw->interpolate<float>(
        this, "rect_rotation", [this](float v) { rect_rotation = v; }, 0.0f, angle, t);
    tw->interpolate<engine::Vec2>(
        this, "rect_scale", [this](engine::Vec2 v) { rect_scale = v; },
        base * static_cast<float>(CS::scale_anim_mult), settled_scale_, t);
    tw->interpolate<float>(
        this, "modulate", [this](float a) { set_alpha(a); }, 0.0f, CS::k_shown_alpha, t);
    // Connections outlive make_ready_again(), so they are made only on the first use; otherwise a
    // reused label would run its handlers several times. One handler serves both the rise and the
    // fade, and the phase tells which of them has ended.
    if (!animator_connected_) {
        animator_connected_ = true;
        tw->tween_all_completed.connect(this, [this] {
            if (phase_ == Phase::Showing)
                on_showing_done();
            else if (phase_ == Phase::Hiding)
                on_hiding_done();
        });
        timer->timeout.connect(this, &ComplimentLabel::on_hold_timeout);
    }
    tw->start();
}

// Has no holding phase and does not raise hiding_started; only removed follows.
void ComplimentLabel::play_banner() {
    if (phase_ != Phase::Idle) return;
    engine::Tween* tw = tween();
    phase_ = Phase::Hiding;
    if (!tw) {
        engine::log_once("The flex-effect banner lacks its Tween and is dropped");
        remove();
        return;
    }
    const engine::Vec2 base = rect_scale;
    settled_scale_ = base * static_cast<float>(CS::hiding_flex_effect_scale_mult);
    // The fade-in takes the first half and the fade-out is delayed by that half: for a banner time
    // of 2 s, in from 0 to 1 s and out from 1 to 2 s, while the scale changes throughout.
    const double half = CS::k_banner_time / 2.0;
    tw->interpolate<engine::Vec2>(
        this, "rect_scale", [this](engine::Vec2 v) { rect_scale = v; },
        base * static_cast<float>(CS::flex_effect_start_scale_mult), settled_scale_, CS::k_banner_time);
    tw->interpolate<float>(
        this, "modulate", [this](float a) { set_alpha(a); }, 0.0f, CS::k_shown_alpha, half);
    // The fade-out takes over where the flash-in ends.
    tw->interpolate<float>(
        this, "modulate_out", [this](float a) { set_alpha(a); }, CS::k_shown_alpha, 0.0f, half,
        engine::Trans::Linear, engine::Ease::InOut, half);
    if (!animator_connected_) {
        animator_connected_ = true;
        // This handler removes the label after any tween, so a label first used as a banner cannot
        // serve as a remark later.
        tw->tween_all_completed.connect(this, [this] { on_hiding_done(); });
    }
    tw->start();
}

void ComplimentLabel::on_showing_done() {
    phase_ = Phase::Holding;
    if (engine::Timer* timer = hold_timer()) timer->start();
}

// A timeout in any phase but Holding is ignored, so a late one cannot disturb a label that has
// moved on.
void ComplimentLabel::on_hold_timeout() {
    if (phase_ != Phase::Holding) return;
    phase_ = Phase::Hiding;
    hiding_started.emit();
    engine::Tween* tw = tween();
    if (!tw) {
        remove();
        return;
    }
    // Leans further to the side it already tilts to; only a label exactly upright picks a side at
    // random.
    float end_angle = rect_rotation > 0.0f ? static_cast<float>(CS::max_rot)
                      : rect_rotation < 0.0f
                          ? static_cast<float>(CS::min_rot)
                          : static_cast<float>(engine::decor_rng().randf_range(CS::min_rot, CS::max_rot));
    const auto t = CS::hiding_anim_time;
    tw->interpolate<float>(
        this, "rect_rotation", [this](float v) { rect_rotation = v; }, rect_rotation, end_angle, t);
    tw->interpolate<engine::Vec2>(
        this, "rect_scale", [this](engine::Vec2 v) { rect_scale = v; }, rect_scale,
        rect_scale * static_cast<float>(CS::hiding_anim_scale_mult), t);
    tw->interpolate<float>(
        this, "modulate", [this](float a) { set_alpha(a); }, modulate.a, 0.0f, t);
    // The handler connected in play_remark() catches the end, and as the phase is now Hiding it
    // removes the label.
    tw->start();
}

void ComplimentLabel::on_hiding_done() {
    remove();
}

// The guard lets removed be raised once per showing. The phase and frame are stored before the
// signal, so a listener asking is_spare() in this frame gets false and does not restart a label
// that is about to be hidden.
void ComplimentLabel::remove() {
    if (phase_ == Phase::Gone) return;
    phase_ = Phase::Gone;
    gone_in_frame_ = get_tree() ? get_tree()->frame_count() : 0;
    removed.emit();
    // Kept hidden for the area's next remark: a new copy of the template costs a few dozen allocations.
    hide();
}

}  // namespace quorvel
