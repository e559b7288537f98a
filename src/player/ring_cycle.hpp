#pragma once
// The life of a bonus ring shared by the shield and the magnet: fill, drain, six blinks and the flex tint.

#include <optional>

#include "engine/core/math.hpp"

namespace quorvel {

/// State of one bonus component: disabled, enabling, enabled (then blinking), disabling, disabled again.
class RingCycle {
  public:
    /// Number of visibility flips before the component switches off; even, so the ring ends up visible.
    static constexpr int k_blinks = 6;

    /// Ring fill at rest.
    double fill_min = 0.0;
    /// Ring fill when fully on.
    double fill_max = 100.0;
    /// Fill gained or lost per physics step.
    double fill_step = 10.0;
    /// Current ring fill.
    double fill = 0.0;

    /// The fill is rising.
    bool is_enabling = false;
    /// The ring has filled up and the component is not yet drained.
    bool is_enabled = false;
    /// The fill is falling.
    bool is_disabling = false;
    /// The component is at rest.
    bool is_disabled = true;
    /// Visibility flips done since the active time ran out.
    int blinks_q = 0;
    /// The black tint for the flex effect's white screen is on.
    bool flex_effect_color_setted = false;
    /// The normal white tint is on.
    bool flex_effect_color_deleted = true;

    /// True when a switch-on is allowed as far as the ring goes (neither filling nor on).
    bool can_enable() const { return !is_enabling && !is_enabled; }
    /// Starts filling.
    void begin_enabling();
    /// Starts draining; the component counts as enabled until the fill reaches the minimum.
    void begin_disabling();
    /// One physics step of filling.
    void fill_up();
    /// One physics step of draining.
    void drain();
    /// The tint to apply when the flex effect's white phase begins or ends, once per change.
    std::optional<engine::Color> flex_tint(bool colored_white);
    /// One blink: true when the ring should flip its visibility, false when the blinking is over.
    bool next_blink();
};

}  // namespace quorvel
