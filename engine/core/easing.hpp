#pragma once
// Transition curves and easings shared by tweens and animations.

namespace engine {

/// The shape of a transition.
enum class Trans { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

/// Which end of the transition is eased.
enum class Ease { In, Out, InOut, OutIn };

/// The eased progress for `t` in [0, 1]: 0 at 0 and 1 at 1 (back and elastic overshoot in between).
double ease_value(Trans trans, Ease ease, double t);

}  // namespace engine
