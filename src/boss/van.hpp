#pragma once
// The Van's body: an area that keeps swinging to face the player and is never drawn upside down.

#include "engine/physics/area_2d.hpp"

namespace quorvel {

/// The body of the Van under the fight's root; its children are the face "Face" and the wheels' area
/// "Wheels".
class Van : public engine::Area2D {
    QV_DUPLICABLE(Van)
  public:
    /// A body named "Van".
    explicit Van(std::string name = "Van") : engine::Area2D(std::move(name)) {}

    /// The body's scale, taken when it enters.
    engine::Vec2 van_scale{0.8f, 0.8f};
    /// Player position minus body position, as last computed.
    engine::Vec2 pos_dif;

    /// Player position minus body position; also remembered in `pos_dif`.
    engine::Vec2 get_pos_dif();
    /// Flips the face and the wheels top to bottom while the player is to the left, so nothing hangs upside
    /// down.
    void mirroring_van();

    void ready() override;
    void process(double dt) override;

  private:
    /// How fast the body swings towards the player, per second per radian of difference.
    static constexpr float k_turn_rate = 2.0f;

    /// The angle from the body's heading to the player, in [-pi, pi).
    float angle_to_player() const;
};

}  // namespace quorvel
