#include "engine/core/tween.hpp"

#include <algorithm>

namespace engine {

Tween::Tween(std::string name) : Node(std::move(name)) {}

Tween::Step& Tween::Step::set_trans(Trans trans) {
    tween_->tracks_[index_].trans = trans;
    return *this;
}

Tween::Step& Tween::Step::set_ease(Ease ease) {
    tween_->tracks_[index_].ease = ease;
    return *this;
}

Tween::Step& Tween::Step::set_delay(double seconds) {
    auto& t = tween_->tracks_[index_];
    t.delay += seconds;
    tween_->step_end_ = std::max(tween_->step_end_, t.delay + t.duration);
    return *this;
}

Tween::Step Tween::add_track(Object* object, std::string key, std::function<void(double)> apply, double duration,
                             Trans trans, Ease ease, double delay) {
    // A fresh tween (nothing pending) starts its chain from zero again.
    if (tracks_.empty()) step_start_ = step_end_ = 0.0;
    Track t{object,  object ? object->life_token() : std::weak_ptr<const void>{}, object != nullptr, std::move(key),
            std::move(apply), {}, std::max(0.0, duration), std::max(0.0, delay), 0.0, trans, ease};
    tracks_.push_back(std::move(t));
    return Step(this, tracks_.size() - 1);
}

Tween::Step Tween::interpolate_callback(Object* object, double delay, std::function<void()> fn) {
    Step s = add_track(object, "", {}, 0.0, Trans::Linear, Ease::InOut, delay);
    tracks_.back().callback = std::move(fn);
    return s;
}

Tween::Step Tween::tween_callback(std::function<void()> fn) {
    double at = next_step_start();
    Step s = interpolate_callback(nullptr, at, std::move(fn));
    note_step(at);
    start();
    return s;
}

void Tween::tween_interval(double seconds) {
    double at = next_step_start();
    note_step(at + seconds);
}

void Tween::note_step(double end) {
    if (!parallel_next_) step_start_ = step_end_;
    step_end_ = std::max(step_end_, end);
    parallel_next_ = false;
}

void Tween::start() {
    active_ = true;
    set_internal_process(true);
}

void Tween::stop(Object* object, const std::string& key) {
    std::erase_if(tracks_, [&](const Track& t) { return t.object == object && t.key == key; });
}

void Tween::stop_all() {
    tracks_.clear();
    active_ = false;
    step_start_ = step_end_ = 0.0;
    parallel_next_ = false;
    set_internal_process(false);
}

void Tween::internal_process(double dt) {
    if (!active_ || tracks_.empty()) return;
    dt *= playback_speed;
    // Index loop: a setter or a completion handler may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].done) continue;
        if (tracks_[i].has_object && tracks_[i].life.expired()) {
            tracks_[i].done = true;
            continue;
        }
        tracks_[i].elapsed += dt;
        double local = tracks_[i].elapsed - tracks_[i].delay;
        if (local < 0.0) continue;
        if (tracks_[i].callback) {
            tracks_[i].done = true;
            auto fn = tracks_[i].callback;
            fn();
            continue;
        }
        double d = tracks_[i].duration;
        double t = d <= 0.0 ? 1.0 : std::min(1.0, local / d);
        auto apply = tracks_[i].apply;
        apply(ease_value(tracks_[i].trans, tracks_[i].ease, t));
        if (t >= 1.0 && i < tracks_.size()) {
            tracks_[i].done = true;
            Object* obj = tracks_[i].object;
            std::string key = tracks_[i].key;
            tween_completed.emit(obj, key);
        }
    }
    std::erase_if(tracks_, [](const Track& t) { return t.done; });
    if (tracks_.empty() && active_) {
        active_ = false;
        set_internal_process(false);
        step_start_ = step_end_ = 0.0;
        tween_all_completed.emit();
    }
}

}  // namespace engine
