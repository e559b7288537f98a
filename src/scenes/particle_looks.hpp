#pragma once
// How an emitter looks and moves, as the item catalogue and the new-game cinematic describe theirs, and the
// one place that turns such a description into an emitter.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/particles_2d.hpp"

namespace engine {
class Node;
}

/// The look of one emitter; the fields after `additive` are optional, so a table may leave them out.
struct ParticleLook {
    const char* name = "Particles";               ///< node name
    const char* texture = "";                     ///< picture under the folder the caller names
    int amount = 12;                              ///< designed particle count
    double lifetime = 1.0;                        ///< seconds each particle lives
    bool one_shot = false;                        ///< one burst instead of a continuous stream
    float explosiveness = 0.0f;                   ///< 1 releases the whole cycle at once
    float velocity = 0.0f;                        ///< starting speed, units per second
    float velocity_random = 0.5f;                 ///< share of the speed cut at random
    float spread = 180.0f;                        ///< largest deviation from the direction, degrees
    engine::Vec2 direction{1.0f, 0.0f};           ///< main direction in the emitter's frame
    engine::Vec2 gravity{0.0f, 0.0f};             ///< units per second squared
    float damping = 0.0f;                         ///< speed lost each second
    float emission_radius = 0.0f;                 ///< birth circle radius, 0 for a point
    float scale = 1.0f;                           ///< particle scale
    float scale_random = 0.4f;                    ///< share of the size cut at random
    std::vector<engine::ScaleStop> curve;         ///< size over a particle's life
    float angular_velocity = 0.0f;                ///< spin in degrees per second
    bool random_angle = true;                     ///< each particle starts at a random angle
    std::vector<engine::ColorStop> ramp;          ///< colour over a particle's life
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< colour every particle is multiplied by
    bool additive = false;                        ///< glows add light instead of covering
    engine::Vec2 emission_extents;                ///< half size of a birth rectangle; zero for none
    bool local_coords = true;                     ///< particles move with the emitter
};

/// A colour from "#rrggbb" with the given opacity, as ramps are written.
engine::Color hex_color(const char* hex, float alpha);

/// Adds an emitter named after `look` under `parent`, its picture "<picture_folder><texture>.png".
engine::Particles2D* add_particles(engine::Node* parent, const ParticleLook& look,
                                   const std::string& picture_folder);
