/*
 * Steps through the frames of a named animation as time passes and draws the current one. play()
 * picks the animation and direction, internal_process() turns elapsed time into frame steps and
 * raises the signals, and draw() looks up the picture for the current name and frame. over_ marks
 * a non-looping animation that has run out; it blocks further steps until play() or a change of
 * animation clears it.
 */
#include "engine/draw/animated_sprite.hpp"

namespace engine {

void AnimatedSprite::set_animation(const std::string& anim) {
    if (anim == animation_) return;
    animation_ = anim;
    elapsed_ = 0.0;
    over_ = false;
    set_frame(0);
}

void AnimatedSprite::set_frame(int f) {
    // With no frames to count the index falls back to 0, which also absorbs the -1 that play()
    // passes for an empty backwards animation.
    int count = frames ? frames->get_frame_count(animation_) : 0;
    f = count > 0 ? clamp(f, 0, count - 1) : 0;
    elapsed_ = 0.0;
    if (f == frame_) return;
    frame_ = f;
    frame_changed.emit();
}

void AnimatedSprite::set_playing(bool on) {
    if (on && !playing_) {
        play();
        return;
    }
    playing_ = on;
}

void AnimatedSprite::play(const std::string& anim, bool backwards) {
    if (!anim.empty()) set_animation(anim);
    int count = frames ? frames->get_frame_count(animation_) : 0;
    backwards_ = backwards;
    // A finished animation asked to play again starts over instead of staying on its last frame.
    if (over_ || !playing_) set_frame(backwards ? count - 1 : 0);
    over_ = false;
    elapsed_ = 0.0;
    playing_ = true;
}

std::shared_ptr<Texture> AnimatedSprite::get_current_texture() const {
    return frames ? frames->get_frame(animation_, frame_) : nullptr;
}

void AnimatedSprite::internal_process(double dt) {
    if (!playing_ || over_ || !frames) return;
    const SpriteFrames::Animation* a = frames->get(animation_);
    if (!a || a->frames.empty() || a->speed <= 0.0 || speed_scale <= 0.0) return;
    const int count = static_cast<int>(a->frames.size());
    // At speed 10 and scale 2 the period is 0.05 s, so a dt of 0.12 from zero takes two steps and
    // keeps 0.02 for the next call.
    const double period = 1.0 / (a->speed * speed_scale);
    elapsed_ += dt;
    // A tolerance keeps a whole number of 1/60 s frames equal to the period they add up to.
    while (elapsed_ + 1e-9 >= period && !over_) {
        elapsed_ -= period;
        int next = frame_ + (backwards_ ? -1 : 1);
        if (next >= count || next < 0) {
            if (a->loop) {
                next = backwards_ ? count - 1 : 0;
            } else {
                over_ = true;
                animation_finished.emit();
                return;
            }
            // A looping animation of one frame wraps onto itself: it finishes every period, yet
            // the shown frame does not change.
            if (next != frame_) {
                frame_ = next;
                frame_changed.emit();
            }
            animation_finished.emit();
            continue;
        }
        frame_ = next;
        frame_changed.emit();
    }
}

void AnimatedSprite::draw(Canvas& canvas) {
    auto tex = get_current_texture();
    if (!tex) return;
    Vec2 size = tex->get_size();
    Vec2 pos = offset;
    if (centered) pos -= size * 0.5f;
    canvas.draw_texture_rect(*tex, {pos, size}, {}, flip_h, flip_v);
}

}  // namespace engine
