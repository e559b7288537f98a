#pragma once
// ComplimentLabel: one remark's text and its life on screen (rise, hold, leave), or the flex-effect banner.

#include <cstdint>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/label.hpp"

namespace engine {
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

/// A remark's text; it animates itself with its "Tween" and "HoldTimer" children and hides itself when gone,
/// kept by its area for a later remark.
class ComplimentLabel : public engine::Label {
    QV_DUPLICABLE(ComplimentLabel)
  public:
    /// Where a remark is in its life.
    enum class Phase { Idle, Showing, Holding, Hiding, Gone };

    /// An idle remark text.
    explicit ComplimentLabel(std::string name = "ComplimentLabel");

    /// Raised when the hold ends and the remark starts to leave.
    engine::Signal<> hiding_started;
    /// Raised once the remark has finished leaving, as it hides.
    engine::Signal<> removed;

    /// Runs an ordinary remark's life from its current scale; `is_death` makes it settle a quarter larger.
    void play_remark(bool is_death);
    /// Runs the flex-effect banner's life: it grows, flashes in and out, and is removed after a second.
    void play_banner();

    /// Where the remark is in its life.
    Phase phase() const { return phase_; }
    /// The scale the remark settles at once it has risen.
    engine::Vec2 settled_scale() const { return settled_scale_; }

    /// The remark this was copied from (the area's template), or null.
    const ComplimentLabel* made_from() const { return made_from_; }
    /// Notes the template this remark was copied from.
    void set_made_from(const ComplimentLabel* from) { made_from_ = from; }
    /// True when the remark is gone and its last frame is over, so it can be played again.
    bool is_spare() const;
    /// Makes a spare remark idle again with its template's look, ready for a new text.
    void make_ready_again();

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
    const ComplimentLabel* made_from_ = nullptr;
    std::uint64_t gone_in_frame_ = 0;
    bool animator_connected_ = false;  // the tween's and the timer's signals stay connected across plays
};

}  // namespace quorvel
