#pragma once
// ComplimentLabel: one remark's text and its life on screen (rise, hold, leave), or the flex-effect banner.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/label.hpp"

namespace engine {
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

/// A remark's text; it animates itself with its "Tween" and "HoldTimer" children and frees itself when gone.
class ComplimentLabel : public engine::Label {
    QV_DUPLICABLE(ComplimentLabel)
  public:
    /// Where a remark is in its life.
    enum class Phase { Idle, Showing, Holding, Hiding, Gone };

    /// An idle remark text.
    explicit ComplimentLabel(std::string name = "ComplimentLabel");

    /// Raised when the hold ends and the remark starts to leave.
    engine::Signal<> hiding_started;
    /// Raised once the remark has finished leaving, just before it is freed.
    engine::Signal<> removed;

    /// Runs an ordinary remark's life from its current scale; `is_death` makes it settle a quarter larger.
    void play_remark(bool is_death);
    /// Runs the flex-effect banner's life: it grows, flashes in and out, and is removed after a second.
    void play_banner();

    /// Where the remark is in its life.
    Phase phase() const { return phase_; }
    /// The scale the remark settles at once it has risen.
    engine::Vec2 settled_scale() const { return settled_scale_; }

  private:
    engine::Tween* tween() const;
    engine::Timer* hold_timer() const;
    void set_alpha(float a);
    void on_showing_done();
    void on_hold_timeout();
    void on_hiding_done();
    void remove();

    Phase phase_ = Phase::Idle;
    engine::Vec2 settled_scale_{1.0f, 1.0f};
};

}  // namespace quorvel
