#pragma once
// Named animations of value tracks and method-call tracks, played forward or backward.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/easing.hpp"
#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

/// One animation: a length, a loop flag, value tracks and call tracks.
class Animation {
public:
    /// Seconds the animation lasts.
    double length = 1.0;
    /// Starts over at the end instead of finishing.
    bool loop = false;

    /// Adds a value track: keys are (time, value) pairs; between keys the value is blended (or held when `discrete`).
    template <class T>
    Animation& add_track(std::function<void(T)> setter, std::vector<std::pair<double, T>> keys, bool discrete = false,
                         Trans trans = Trans::Linear, Ease ease = Ease::InOut) {
        ValueTrack t;
        t.discrete = discrete;
        t.trans = trans;
        t.ease = ease;
        for (auto& [time, value] : keys) t.times.push_back(time);
        auto values = std::make_shared<std::vector<T>>();
        for (auto& [time, value] : keys) values->push_back(value);
        t.apply = [setter = std::move(setter), values](size_t a, size_t b, double w) {
            setter(blend((*values)[a], (*values)[b], w));
        };
        values_.push_back(std::move(t));
        return *this;
    }
    /// Adds a call made when playback passes `time`.
    Animation& add_call(double time, std::function<void()> fn) {
        calls_.push_back({time, std::move(fn)});
        return *this;
    }

    /// Sets every value track to its state at `time`.
    void apply_at(double time) const;
    /// Makes the calls whose time lies in (from, to] going forward, or [to, from) going backward.
    void fire_calls(double from, double to) const;

private:
    struct ValueTrack {
        std::vector<double> times;
        std::function<void(size_t, size_t, double)> apply;
        bool discrete = false;
        Trans trans = Trans::Linear;
        Ease ease = Ease::InOut;
    };
    struct CallKey {
        double time;
        std::function<void()> fn;
    };
    static double blend(double a, double b, double w) { return a + (b - a) * w; }
    static float blend(float a, float b, double w) { return a + (b - a) * static_cast<float>(w); }
    static Vec2 blend(Vec2 a, Vec2 b, double w) { return a.lerp(b, static_cast<float>(w)); }
    static Color blend(Color a, Color b, double w) { return a.lerp(b, static_cast<float>(w)); }
    static bool blend(bool a, bool b, double w) { return w < 1.0 ? a : b; }
    static int blend(int a, int b, double w) { return w < 1.0 ? a : b; }
    static std::string blend(const std::string& a, const std::string& b, double w) { return w < 1.0 ? a : b; }

    std::vector<ValueTrack> values_;
    std::vector<CallKey> calls_;
};

/// Plays named animations; raises `animation_finished` when a non-looping one ends.
class AnimationPlayer : public Node {
public:
    /// An animation player with no animations.
    explicit AnimationPlayer(std::string name = "AnimationPlayer");

    /// Raised when a non-looping animation reaches its end (or its start, played backward).
    Signal<std::string> animation_finished;
    /// Raised when an animation starts playing.
    Signal<std::string> animation_started;

    /// Speed factor of playback.
    double playback_speed = 1.0;

    /// Adds (or replaces) an animation and returns it for filling.
    Animation& add_animation(const std::string& name, double length, bool loop = false);
    /// True when an animation of that name exists.
    bool has_animation(const std::string& name) const { return animations_.count(name) > 0; }
    /// Plays an animation from its start; playing the current one again keeps its position.
    void play(const std::string& name, double speed = 1.0);
    /// Plays an animation backward from its end.
    void play_backwards(const std::string& name);
    /// Stops; with `reset` the position goes back to the start.
    void stop(bool reset = true);
    /// Moves the position and applies the value tracks there.
    void seek(double time, bool update = true);
    /// True while playing.
    bool is_playing() const { return playing_; }
    /// The animation playing (or last played).
    const std::string& current_animation() const { return current_; }
    /// Current position in seconds.
    double current_position() const { return position_; }
    /// Length of the current animation.
    double current_length() const;

    void internal_process(double dt) override;

private:
    std::map<std::string, std::shared_ptr<Animation>> animations_;
    std::string current_;
    double position_ = 0.0;
    double direction_ = 1.0;
    bool playing_ = false;
};

}  // namespace engine
