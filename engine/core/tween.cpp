/*
 * Runs timed interpolations and callbacks from one list of tracks. Tracks added with their own
 * delay wait until start(), while the chain calls turn the chain's position into a delay and start
 * the tween at once. Each internal_process() advances the tracks, passes an eased weight to their
 * setters and drops those marked done. Tracks are erased outside that loop, so a running track
 * stays valid while its setter or a handler adds or stops others.
 */
#include "engine/core/tween.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr double k_time_epsilon = 1e-7;
}

Tween::Tween(std::string name) : Node(std::move(name)) {}

Tween::Step& Tween::Step::set_trans(Trans trans) {
    // The handle stores a position in the list, so use it right after adding, before finished
    // tracks are erased and positions shift.
    tween_->tracks_[index_]->trans = trans;
    return *this;
}

Tween::Step& Tween::Step::set_ease(Ease ease) {
    tween_->tracks_[index_]->ease = ease;
    return *this;
}

Tween::Step& Tween::Step::set_delay(double seconds) {
    auto& t = *tween_->tracks_[index_];
    t.delay += seconds;
    // A longer delay also moves the chain's end: delay 1 plus 0.5 more with duration 2 ends at
    // 3.5, and the next chained step waits for that.
    tween_->step_end_ = std::max(tween_->step_end_, t.delay + t.duration);
    return *this;
}

Tween::Step Tween::add_track(Object* object, std::string key, std::function<void(double)> apply, double duration,
                             Trans trans, Ease ease, double delay) {
    // A fresh tween (nothing pending) starts its chain from zero again.
    if (tracks_.empty()) step_start_ = step_end_ = 0.0;
    // has_object tells a track made without an object from one whose object has died, as the weak
    // pointer reads as expired in both cases.
    auto t = std::make_unique<Track>(Track{object, object ? object->life_token() : std::weak_ptr<const void>{},
                                           object != nullptr, std::move(key), std::move(apply), {},
                                           std::max(0.0, duration), std::max(0.0, delay), 0.0, trans, ease});
    tracks_.push_back(std::move(t));
    return Step(this, tracks_.size() - 1);
}

Tween::Step Tween::interpolate_callback(Object* object, double delay, std::function<void()> fn) {
    Step s = add_track(object, "", {}, 0.0, Trans::Linear, Ease::InOut, delay);
    tracks_.back()->callback = std::move(fn);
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
    // The start moves up to the old end before the end grows. After a first step of 1 s and a
    // parallel one of 2 s, the start is still 0 and the end is 2.
    if (!parallel_next_) step_start_ = step_end_;
    step_end_ = std::max(step_end_, end);
    parallel_next_ = false;
}

void Tween::start() {
    active_ = true;
    set_internal_process(true);
}

void Tween::stop(Object* object, const std::string& key) {
    for (auto& t : tracks_)
        if (t->object == object && t->key == key) t->done = true;
    if (!processing_) std::erase_if(tracks_, [](const auto& t) { return t->done; });
}

void Tween::stop_all() {
    // Mid-update the tracks are only marked: the one running its setter must outlive the call.
    for (auto& t : tracks_) t->done = true;
    if (!processing_) tracks_.clear();
    active_ = false;
    step_start_ = step_end_ = 0.0;
    parallel_next_ = false;
    set_internal_process(false);
}

void Tween::internal_process(double dt) {
    if (!active_ || tracks_.empty()) return;
    dt *= playback_speed;
    processing_ = true;
    // Index loop over stable track objects: a setter or a handler may add tracks or stop them.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track* track = tracks_[i].get();
        if (track->done) continue;
        if (track->has_object && track->life.expired()) {
            track->done = true;
            continue;
        }
        track->elapsed += dt;
        double local = track->elapsed - track->delay;
        if (local < -k_time_epsilon) continue;
        if (track->callback) {
            track->done = true;
            track->callback();
            continue;
        }
        double d = track->duration;
        double t = d <= 0.0 || local >= d - k_time_epsilon ? 1.0 : std::max(0.0, local / d);
        track->apply(ease_value(track->trans, track->ease, t));
        // The setter may have stopped this very track, and then no completion is raised.
        if (t >= 1.0 && !track->done) {
            track->done = true;
            tween_completed.emit(track->object, track->key);
        }
    }
    processing_ = false;
    std::erase_if(tracks_, [](const auto& t) { return t->done; });
    if (tracks_.empty() && active_) {
        // The chain is reset before the signal goes out, so a handler can build a new one at once.
        active_ = false;
        set_internal_process(false);
        step_start_ = step_end_ = 0.0;
        tween_all_completed.emit();
    }
}

}  // namespace engine
