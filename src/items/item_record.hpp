#pragma once
// One record of the item catalogue: the template to copy and the numbers a spawner flies it by.

namespace engine {
class Node2D;
class Particles2D;
}  // namespace engine

namespace quorvel {

/// The per-kind values the catalogue hands out with every item, after the mode and the delays are applied.
struct ItemRecord {
    /// The template copied for this kind.
    engine::Node2D* Node = nullptr;
    /// Mean flying speed in pixels per second, before the spawner's speed factors.
    double Speed = 0.0;
    /// Half-width of the uniform spread around the speed, pixels per second.
    double Speed_Range = 0.0;
    /// Uniform scale the item grows to while it materialises.
    double Scale = 0.0;
    /// Seconds the item flies before it expires.
    double Livetime = 0.0;
    /// Emitter shown while the item materialises, or null.
    engine::Particles2D* Spawn_Particles = nullptr;
    /// Emitter fired when the item becomes live, or null.
    engine::Particles2D* Spawn_End_Particles = nullptr;
    /// Emitter fired when the item is destroyed, or null.
    engine::Particles2D* Dead_Particles = nullptr;
    /// Seconds the item takes to materialise.
    double Spawn_Time = 0.0;
    /// Seconds between the spawner's creation and the start of materialising.
    double Spawn_Delay_Time = 0.0;
};

}  // namespace quorvel
