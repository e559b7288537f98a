#pragma once
// Builds the event force field "EnergyBarrier".

#include <memory>
#include <string>

#include "items/energy_barrier.hpp"

/// Values of the force field set in the scene.
struct EnergyBarrierLayout {
    /// The force-field picture, stretched over the screen.
    std::string texture = "Custom/Images/EnergyBarrier/force_field.png";
    /// Draw layer: above the world, below the interface layers.
    int layer = 0;
    /// Seconds of the fade in.
    double enabling_time = 0.6;
    /// Seconds of the fade out.
    double disabling_time = 0.6;
    /// Lowest brightness of the shimmer, as a share of the full field.
    float shimmer_low = 0.8f;
    /// Shimmer cycles per second.
    float shimmer_rate = 0.7f;
    /// Opacity of the additive glow at the top of its pulse.
    float glow_peak = 0.35f;
};

/// The force field, hidden, ready to add under the run's root.
std::unique_ptr<quorvel::EnergyBarrier> build_energy_barrier(const EnergyBarrierLayout& layout = {});
