/*
 * Turns playback time into track values and callbacks. Once play has chosen an animation, each
 * internal_process call moves the position by the frame time, fires the calls passed on the way,
 * then applies the value tracks at the new position. Calls run before values are written, so a
 * call that stops or switches playback keeps that frame's values from being applied. The player's
 * current name, position, direction and playing flag carry the state from frame to frame.
 */
#include "engine/core/animation_player.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

namespace {
// Sums of 1/60 s steps drift below round times; the tolerance keeps keys on their intended frame.
constexpr double k_time_epsilon = 1e-7;
}  // namespace

void Animation::apply_at(double time) const {
    for (const auto& t : values_) {
        if (t.times.empty()) continue;
        size_t n = t.times.size();
        if (time <= t.times.front()) {
            t.apply(0, 0, 0.0);
            continue;
        }
        if (time >= t.times.back()) {
            t.apply(n - 1, n - 1, 0.0);
            continue;
        }
        // The first key later than `time` ends the segment; the two checks above keep it between 1
        // and n - 1, provided the keys were given in ascending order. With keys 0, 1, 2 and time
        // 1, b is 2 and a is 1, so a key takes effect exactly at its time.
        size_t b = static_cast<size_t>(std::upper_bound(t.times.begin(), t.times.end(), time) - t.times.begin());
        size_t a = b - 1;
        if (t.discrete) {
            t.apply(a, a, 0.0);
            continue;
        }
        double span = t.times[b] - t.times[a];
        double w = span <= 0.0 ? 1.0 : (time - t.times[a]) / span;
        t.apply(a, b, ease_value(t.trans, t.ease, w));
    }
}

void Animation::fire_calls(double from, double to) const {
    if (from == to) return;
    bool forward = to > from;
    // Calls are made in playback order.
    std::vector<const CallKey*> due;
    for (const auto& c : calls_) {
        // Both ends shift by the tolerance, so a key is never hit by two neighbouring intervals.
        bool hit = forward ? (c.time > from + k_time_epsilon && c.time <= to + k_time_epsilon)
                           : (c.time < from - k_time_epsilon && c.time >= to - k_time_epsilon);
        if (hit) due.push_back(&c);
    }
    // The stable sort lets calls with equal times run in the order they were added, in either
    // direction.
    std::stable_sort(due.begin(), due.end(),
                     [&](const CallKey* a, const CallKey* b) { return forward ? a->time < b->time : a->time > b->time; });
    for (const auto* c : due) c->fn();
}

AnimationPlayer::AnimationPlayer(std::string name) : Node(std::move(name)) {}

// Reusing the name of the animation being played leaves position and direction alone, so the next
// frame carries on in the new one.
Animation& AnimationPlayer::add_animation(const std::string& name, double length, bool loop) {
    auto anim = std::make_shared<Animation>();
    anim->length = length;
    anim->loop = loop;
    animations_[name] = anim;
    return *anim;
}

double AnimationPlayer::current_length() const {
    auto it = animations_.find(current_);
    return it == animations_.end() ? 0.0 : it->second->length;
}

void AnimationPlayer::play(const std::string& name, double speed) {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log_once("Animation not found: " + name);
        return;
    }
    // Only a forward replay counts as the same; playing backward always restarts from the end.
    bool same = playing_ && current_ == name && direction_ > 0;
    current_ = name;
    direction_ = speed < 0 ? -1.0 : 1.0;
    if (!same) {
        position_ = direction_ > 0 ? 0.0 : it->second->length;
        // Calls keyed at the very start fire when playback begins.
        if (direction_ > 0) it->second->fire_calls(-1.0, 0.0);
        it->second->apply_at(position_);
    }
    playing_ = true;
    set_internal_process(true);
    animation_started.emit(name);
}

void AnimationPlayer::play_backwards(const std::string& name) { play(name, -1.0); }

void AnimationPlayer::stop(bool reset) {
    playing_ = false;
    if (reset) position_ = 0.0;
    set_internal_process(false);
}

// Calls between the old and new positions are skipped, and the time is not clamped to the length.
void AnimationPlayer::seek(double time, bool update) {
    position_ = time;
    auto it = animations_.find(current_);
    if (update && it != animations_.end()) it->second->apply_at(position_);
}

void AnimationPlayer::internal_process(double dt) {
    if (!playing_) return;
    auto it = animations_.find(current_);
    if (it == animations_.end()) {
        playing_ = false;
        return;
    }
    auto anim = it->second;  // a call track may replace or remove the animation meanwhile
    double len = anim->length;
    double from = position_;
    double to = from + dt * playback_speed * direction_;
    bool finished = false;
    if (anim->loop && len > 0.0) {
        if (direction_ > 0 && to >= len - k_time_epsilon) {
            // A wrap is fired in two parts: with length 1, going from 0.75 to 1.25 fires (0.75,
            // 1], then everything up to 0.25. Starting the second part at -1 includes a key at 0.
            anim->fire_calls(from, len);
            to -= len;
            anim->fire_calls(-1.0, to);
        } else if (direction_ < 0 && to <= k_time_epsilon) {
            anim->fire_calls(from, 0.0);
            to += len;
            // Starting beyond the end includes a key placed exactly at the length.
            anim->fire_calls(len + 1.0, to);
        } else {
            anim->fire_calls(from, to);
        }
    } else {
        if (direction_ > 0 && to >= len - k_time_epsilon) {
            to = len;
            finished = true;
        } else if (direction_ < 0 && to <= k_time_epsilon) {
            to = 0.0;
            finished = true;
        }
        anim->fire_calls(from, to);
    }
    if (!playing_ || current_ != it->first) return;  // a call changed the playback
    position_ = to;
    anim->apply_at(position_);
    if (finished) {
        // Cleared before the signal, so a handler that starts another animation is not undone
        // afterwards.
        playing_ = false;
        set_internal_process(false);
        std::string name = current_;
        animation_finished.emit(name);
    }
}

}  // namespace engine
