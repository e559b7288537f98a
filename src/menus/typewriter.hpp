#pragma once
// The menus' typewriter effect: a label's text appears letter by letter at a steady pace.

#include <cstddef>

namespace engine {
class Label;
class Tween;
}  // namespace engine

namespace quorvel {

/// Reveals labels through a tween, from nothing to the whole text.
class Typewriter {
  public:
    /// Reveals `label` over `characters` / `per_second` seconds on `tween` (a running reveal restarts).
    static void reveal(engine::Tween* tween, engine::Label* label, std::size_t characters, double per_second);
};

}  // namespace quorvel
