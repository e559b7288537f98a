/*
 * Simulates a fixed pool of particles and draws the living ones as one batch of quads.
 * internal_process moves an emission cycle forward, calls spawn for each slot whose moment has
 * come, then ages and moves the pool. draw reads the same pool and turns each particle's age into
 * a colour and a size. With local_coords off, particles live in layer coordinates from birth, and
 * both spawn and draw have to honour that.
 */
#include "engine/draw/particles_2d.hpp"

#include "engine/core/random.hpp"

namespace engine {

namespace {
float randf() {
    return static_cast<float>(decor_rng().randf());
}
}  // namespace

void Particles2D::set_amount(int amount) {
    // At least one slot must remain, because birth moments are divided by amount_.
    amount_ = std::max(amount, 1);
    pool_.resize(amount_);
}

void Particles2D::restart() {
    pool_.assign(amount_, Particle{});
    cycle_ = 0.0;
    finishing_ = false;
    emitting = true;
}

int Particles2D::alive_count() const {
    int n = 0;
    for (const Particle& p : pool_) n += p.alive ? 1 : 0;
    return n;
}

void Particles2D::spawn(Particle& p, float age) {
    float dir = direction.angle() + deg2rad(spread) * (randf() * 2.0f - 1.0f);
    float speed = initial_velocity * (1.0f - randf() * initial_velocity_random);
    Vec2 at;
    if (emission_shape == EmissionShape::Circle) {
        // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        float a = randf() * 2.0f * k_pi, r = emission_radius * std::sqrt(randf());
        at = Vec2::from_angle(a) * r;
    } else if (emission_shape == EmissionShape::Rectangle) {
        at = {(randf() * 2.0f - 1.0f) * emission_extents.x, (randf() * 2.0f - 1.0f) * emission_extents.y};
    }
    Vec2 vel = Vec2::from_angle(dir) * speed;
    // Converting once at birth leaves particles behind when the emitter moves. The velocity is a
    // direction, so it goes through the basis and not the full transform.
    if (!local_coords) {
        Transform2D g = get_global_transform();
        at = g.xform(at);
        vel = g.basis_xform(vel);
    }
    p.position = at;
    p.velocity = vel;
    p.age = age;
    p.life = static_cast<float>(lifetime) * (1.0f - randf() * lifetime_randomness);
    p.rotation = deg2rad(angle * (1.0f - randf() * angle_random));
    p.spin = deg2rad(angular_velocity * (1.0f - randf() * angular_velocity_random));
    p.scale = scale_amount * (1.0f - randf() * scale_amount_random);
    // A life of zero is never marked alive, so draw does not divide by it.
    p.alive = p.life > 0.0f;
}

void Particles2D::internal_process(double frame_dt) {
    // The births below index the pool up to amount_, so the sizes must agree first.
    if (static_cast<int>(pool_.size()) != amount_) pool_.resize(amount_);
    const double dt = frame_dt * speed_scale;
    if (dt <= 0.0 || lifetime <= 0.0) return;
    if (emitting && !finishing_) {
        // Each slot is reborn when the cycle passes its moment; explosiveness squeezes the moments together.
        const double before = cycle_;
        double now = cycle_ + dt;
        auto born_between = [&](double a, double b) {
            for (int i = 0; i < amount_; ++i) {
                // Four slots over a lifetime of 2 are born at 0, 0.5, 1 and 1.5; an explosiveness
                // of 0.5 halves these moments, and 1 puts them all at 0.
                double moment = static_cast<double>(i) / amount_ * lifetime * (1.0 - explosiveness);
                // The range excludes its end, so a moment on the border of two frames is not born
                // twice.
                if (moment >= a && moment < b) spawn(pool_[i], static_cast<float>(b - moment));
            }
        };
        if (now < lifetime) {
            born_between(before, now);
        } else {
            born_between(before, lifetime);
            if (one_shot) {
                finishing_ = true;
            } else {
                // With lifetime 1, a cycle at 0.9 and a step of 0.3 first covers 0.9 to 1, then
                // wraps to cover 0 to 0.2. Whole cycles inside a very long step are skipped.
                now = std::fmod(now - lifetime, lifetime);
                born_between(0.0, now);
            }
        }
        cycle_ = std::min(now, lifetime);
    }
    const float fdt = static_cast<float>(dt);
    bool any = false;
    for (Particle& p : pool_) {
        if (!p.alive) continue;
        p.age += fdt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        any = true;
        p.velocity += gravity * fdt;
        if (damping > 0.0f) {
            float sp = p.velocity.length();
            // Damping lowers the speed by a fixed amount per second and stops at zero, so it
            // cannot reverse the motion.
            float slower = std::max(sp - damping * fdt, 0.0f);
            p.velocity = sp > 0.0f ? p.velocity * (slower / sp) : p.velocity;
        }
        p.position += p.velocity * fdt;
        p.rotation += p.spin * fdt;
    }
    // A one-shot burst keeps emitting true until its last particle dies, then resets the cycle for
    // another start.
    if (finishing_ && !any) {
        finishing_ = false;
        emitting = false;
        cycle_ = 0.0;
    }
}

// Stops must be in ascending order of offset; outside their range the nearest end colour holds.
// With stops at 0 and 0.5, t = 0.25 mixes them equally. Two stops at one offset make a hard step.
Color Particles2D::color_at(float t) const {
    if (color_ramp.empty()) return color;
    if (t <= color_ramp.front().offset) return color * color_ramp.front().color;
    for (size_t i = 1; i < color_ramp.size(); ++i) {
        const ColorStop &a = color_ramp[i - 1], &b = color_ramp[i];
        if (t <= b.offset) {
            float span = b.offset - a.offset;
            return color * a.color.lerp(b.color, span > 0.0f ? (t - a.offset) / span : 1.0f);
        }
    }
    return color * color_ramp.back().color;
}

// The same search as color_at, giving a factor on the particle's own scale.
float Particles2D::scale_at(float t) const {
    if (scale_curve.empty()) return 1.0f;
    if (t <= scale_curve.front().offset) return scale_curve.front().scale;
    for (size_t i = 1; i < scale_curve.size(); ++i) {
        const ScaleStop &a = scale_curve[i - 1], &b = scale_curve[i];
        if (t <= b.offset) {
            float span = b.offset - a.offset;
            return lerp(a.scale, b.scale, span > 0.0f ? (t - a.offset) / span : 1.0f);
        }
    }
    return scale_curve.back().scale;
}

void Particles2D::draw(Canvas& canvas) {
    vertices_.clear();
    indices_.clear();
    // Without a texture each particle is a square two units wide before scaling.
    Vec2 half = texture ? texture->get_size() * 0.5f : Vec2{1.0f, 1.0f};
    for (const Particle& p : pool_) {
        if (!p.alive) continue;
        float t = p.age / p.life;
        Color c = color_at(t);
        float s = p.scale * scale_at(t);
        Vec2 ax = Vec2::from_angle(p.rotation) * (half.x * s);
        Vec2 ay = Vec2::from_angle(p.rotation + k_pi * 0.5f) * (half.y * s);
        int base = static_cast<int>(vertices_.size());
        vertices_.push_back({p.position - ax - ay, c, {0, 0}});
        vertices_.push_back({p.position + ax - ay, c, {1, 0}});
        vertices_.push_back({p.position + ax + ay, c, {1, 1}});
        vertices_.push_back({p.position - ax + ay, c, {0, 1}});
        // Two triangles share the corners 0 and 2; base shifts them to this particle's own four
        // vertices.
        for (int q : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + q);
    }
    if (indices_.empty()) return;
    // Particles born in layer coordinates are drawn without the emitter's own transform.
    Transform2D keep = canvas.get_transform();
    if (!local_coords) canvas.set_transform(canvas.get_layer_transform());
    canvas.draw_triangles(texture.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                          indices_.data(), static_cast<int>(indices_.size()));
    canvas.set_transform(keep);
}

}  // namespace engine
