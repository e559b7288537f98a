#pragma once
// Countdown timers: one-shot or repeating, pausable with the remaining time kept.

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

/// A countdown that raises `timeout` when it runs out; it follows the tree's pause like any node.
class Timer : public Node {
    QV_DUPLICABLE(Timer)
public:
    /// A stopped timer with a one-second wait.
    explicit Timer(std::string name = "Timer");

    /// Raised each time the countdown reaches zero.
    Signal<> timeout;

    /// Seconds a start with 0 runs for.
    double wait_time = 1.0;
    /// Stops after the first timeout instead of starting over.
    bool one_shot = false;
    /// Starts by itself when it becomes ready.
    bool autostart = false;

    /// Starts (or starts over) for `time` seconds; 0 or less runs for `wait_time`, a positive value becomes it.
    void start(double time = 0.0);
    /// Stops; the remaining time is lost.
    void stop();
    /// Pauses or resumes; a paused timer keeps its remaining time; resuming a stopped timer leaves it stopped.
    void set_paused(bool paused) { paused_ = paused; }
    /// True while paused.
    bool is_paused() const { return paused_; }
    /// Seconds left, 0 when stopped.
    double time_left() const { return running_ ? time_left_ : 0.0; }
    /// True when not counting down (a paused timer with time left is not stopped).
    bool is_stopped() const { return !running_; }

    void ready() override;
    void internal_process(double dt) override;

private:
    double time_left_ = 0.0;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace engine
