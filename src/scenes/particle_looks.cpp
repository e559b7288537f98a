/*
 * Turns a description of a look into a live emitter under a given parent, copying most values as
 * they are. The birth shape, the randomness of spin and angle, and the blending are worked out
 * from the description.
 */
#include "scenes/particle_looks.hpp"

#include "engine/draw/resource_loader.hpp"

// The given alpha replaces whatever opacity the parsed colour had.
engine::Color hex_color(const char* hex, float alpha) {
    engine::Color c = engine::Color::from_hex(hex);
    c.a = alpha;
    return c;
}

engine::Particles2D* add_particles(engine::Node* parent, const ParticleLook& look,
                                   const std::string& picture_folder) {
    auto* p = parent->make_child<engine::Particles2D>(look.name);
    p->texture = engine::load_texture(picture_folder + look.texture + ".png");
    p->set_amount(look.amount);
    p->lifetime = look.lifetime;
    p->one_shot = look.one_shot;
    p->explosiveness = look.explosiveness;
    p->initial_velocity = look.velocity;
    p->initial_velocity_random = look.velocity_random;
    p->spread = look.spread;
    p->direction = look.direction;
    p->gravity = look.gravity;
    p->damping = look.damping;
    // Only the width of the rectangle is tested, and it wins over a circle when both are set. With
    // neither, the emitter keeps its default shape.
    if (look.emission_extents.x > 0.0f) {
        p->emission_shape = engine::Particles2D::EmissionShape::Rectangle;
        p->emission_extents = look.emission_extents;
    } else if (look.emission_radius > 0.0f) {
        p->emission_shape = engine::Particles2D::EmissionShape::Circle;
        p->emission_radius = look.emission_radius;
    }
    p->scale_amount = look.scale;
    p->scale_amount_random = look.scale_random;
    p->scale_curve = look.curve;
    p->angular_velocity = look.angular_velocity;
    // A positive spin varies by half between particles; without one there is nothing to vary.
    p->angular_velocity_random = look.angular_velocity > 0.0f ? 0.5f : 0.0f;
    // The full turn and full randomness go together: a fixed look gets 0 for both, and its
    // particles start unturned.
    p->angle = look.random_angle ? 360.0f : 0.0f;
    p->angle_random = look.random_angle ? 1.0f : 0.0f;
    p->color_ramp = look.ramp;
    p->color = look.color;
    p->local_coords = look.local_coords;
    if (look.additive) p->blend_mode = engine::BlendMode::Add;
    return p;
}
