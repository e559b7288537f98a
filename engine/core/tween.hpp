#pragma once
// Value animators: interpolate any value through a setter, in parallel or in chains, with completion events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/easing.hpp"
#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

/// Interpolates values over time; belongs to the node that made it and dies with it.
class Tween : public Node {
    QV_DUPLICABLE(Tween)
public:
    /// An idle tween.
    explicit Tween(std::string name = "Tween");
    /// A copy is idle: running interpolations belong to the original.
    Tween(const Tween& other) : Node(other), playback_speed(other.playback_speed) {}

    /// Raised when one interpolation ends, with its object and key.
    Signal<Object*, std::string> tween_completed;
    /// Raised when every interpolation has ended.
    Signal<> tween_all_completed;

    /// Speed factor applied to the time of every interpolation.
    double playback_speed = 1.0;

    /// A handle on the interpolation just added, to adjust it with small calls.
    class Step {
    public:
        Step(Tween* tween, size_t index) : tween_(tween), index_(index) {}
        /// Sets the transition curve.
        Step& set_trans(Trans trans);
        /// Sets which end is eased.
        Step& set_ease(Ease ease);
        /// Delays the start by `seconds` more.
        Step& set_delay(double seconds);

    private:
        Tween* tween_;
        size_t index_;
    };

    /// Adds an interpolation of a value from `from` to `to` through `setter`; runs once `start` is called.
    template <class T>
    Step interpolate(Object* object, std::string key, std::function<void(T)> setter, T from, T to, double duration,
                     Trans trans = Trans::Linear, Ease ease = Ease::InOut, double delay = 0.0) {
        auto apply = [setter = std::move(setter), from, to](double w) { setter(blend(from, to, w)); };
        return add_track(object, std::move(key), std::move(apply), duration, trans, ease, delay);
    }
    /// Adds a call made after `delay` seconds.
    Step interpolate_callback(Object* object, double delay, std::function<void()> fn);

    /// Adds an interpolation that starts after the previous step ends (or with it after `parallel()`), and starts the tween.
    template <class T>
    Step tween_property(Object* object, std::string key, std::function<void(T)> setter, T from, T to, double duration) {
        double at = next_step_start();
        Step s = interpolate<T>(object, std::move(key), std::move(setter), from, to, duration, Trans::Linear,
                                Ease::InOut, at);
        note_step(at + duration);
        start();
        return s;
    }
    /// Adds a call at the end of the chain so far.
    Step tween_callback(std::function<void()> fn);
    /// Adds a pause to the chain.
    void tween_interval(double seconds);
    /// The next `tween_property` runs together with the previous one.
    Tween& parallel() {
        parallel_next_ = true;
        return *this;
    }
    /// The next `tween_property` runs after everything so far (the default).
    Tween& chain() {
        parallel_next_ = false;
        return *this;
    }

    /// Starts (or resumes) running the interpolations.
    void start();
    /// Removes the interpolations of that object and key.
    void stop(Object* object, const std::string& key);
    /// Removes every interpolation and goes idle.
    void stop_all();
    /// Same as `stop_all`.
    void remove_all() { stop_all(); }
    /// Pauses without forgetting.
    void pause() { active_ = false; set_internal_process(false); }
    /// True while running with interpolations left.
    bool is_active() const { return active_ && !tracks_.empty(); }
    /// Number of interpolations not yet ended.
    size_t pending() const { return tracks_.size(); }

    void internal_process(double dt) override;

    /// Blend used for every animated value type.
    static double blend(double a, double b, double w) { return a + (b - a) * w; }
    static float blend(float a, float b, double w) { return a + (b - a) * static_cast<float>(w); }
    static Vec2 blend(Vec2 a, Vec2 b, double w) { return a.lerp(b, static_cast<float>(w)); }
    static Color blend(Color a, Color b, double w) { return a.lerp(b, static_cast<float>(w)); }

private:
    struct Track {
        Object* object;
        std::weak_ptr<const void> life;
        bool has_object;
        std::string key;
        std::function<void(double)> apply;  // eased weight in, value set
        std::function<void()> callback;     // for call steps
        double duration;
        double delay;
        double elapsed = 0.0;
        Trans trans;
        Ease ease;
        bool done = false;
    };

    Step add_track(Object* object, std::string key, std::function<void(double)> apply, double duration, Trans trans,
                   Ease ease, double delay);
    double next_step_start() const { return parallel_next_ ? step_start_ : step_end_; }
    void note_step(double end);

    std::vector<std::unique_ptr<Track>> tracks_;
    bool processing_ = false;
    bool active_ = false;
    bool parallel_next_ = false;
    double step_start_ = 0.0;  // start of the current chain step, for parallel()
    double step_end_ = 0.0;    // end of everything chained so far
};

}  // namespace engine
