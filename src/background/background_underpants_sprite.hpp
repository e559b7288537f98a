#pragma once
// BackgroundUnderpantsSprite: one winged pair of the menu's flyby, drifting a little inside its formation.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/animated_sprite.hpp"

namespace engine {
class Particles2D;
class VisibilityNotifier2D;
}  // namespace engine

namespace quorvel {

/// A flying picture of the flyby; it tells the spawn zone when it comes on screen and when it leaves.
/// Children: "VisibilityNotifier2D", "ChargedUnderpantsParticles" and the wing flaps "StopWing".
class BackgroundUnderpantsSprite : public engine::AnimatedSprite {
    QV_DUPLICABLE(BackgroundUnderpantsSprite)
  public:
    /// Largest drift inside the formation, pixels per second on each axis.
    static constexpr double ADD_SPEED = 2.0;
    /// Where the flying pictures report to; the flyby lives in the menu scene only.
    static constexpr const char* k_zone_path = "/root/StartScene/BackgroundParallax/UnderpantsSpawnZone";

    /// A picture named "BackgroundUnderpantsSprite".
    explicit BackgroundUnderpantsSprite(std::string name = "BackgroundUnderpantsSprite");

    /// Raised when the picture comes on screen.
    engine::Signal<> entered;
    /// Raised when the picture leaves the screen.
    engine::Signal<> exited;
    /// Its own slow drift, pixels per second.
    engine::Vec2 add_velocity;
    /// Largest random shift of its place in the line, pixels on each axis.
    float place_jitter = 15.0f;
    /// One middle member in this many glows as a charged pair.
    int charged_chance = 6;

    /// Readies the picture before it flies: its drift, its size and, for the formation's middle member
    /// (`is_main`), the chance to be charged. `vel` is the formation's direction; the drift ignores it.
    void settings(engine::Vec2 vel, float und_scale, bool is_main);
    /// True when it plays the charged animation.
    bool is_charged() const { return get_animation() == "charged"; }
    /// The glow a charged pair gives off.
    engine::Particles2D* charged_particles() const;
    /// The notifier that watches the picture on screen.
    engine::VisibilityNotifier2D* visibility_notifier() const;

    void ready() override;
    void process(double dt) override;
};

}  // namespace quorvel
