/*
 * Runs the flyby as a cycle of wait, launch, flight and cleanup. The timer's timeout fits the path
 * to the screen, picks an edge and fills a container under `StartPos` with copies of the template.
 * `process` then moves that container as a whole, while the members' screen signals are counted
 * until those that entered have all left, which frees the container and starts the next wait.
 * `is_formation_exists` ties the steps together: while it is false `formation` returns null and
 * `process` does nothing.
 */
#include "background/underpants_spawn_zone.hpp"

#include <cmath>
#include <cstdio>

#include "background/background_underpants_sprite.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/path_follow_2d.hpp"

namespace quorvel {

namespace {
constexpr engine::Vec2 k_reference_screen{1920.0f, 1080.0f};
// The four start ranges along the path, on the top, right, bottom and left edges, and where each leads.
constexpr std::array<engine::Vec2, 4> k_directions{engine::Vec2{0.0f, 1.0f}, engine::Vec2{-1.0f, 0.0f},
                                                   engine::Vec2{0.0f, -1.0f}, engine::Vec2{1.0f, 0.0f}};
constexpr double k_top_range[2] = {0.05, 0.25};
constexpr double k_right_range[2] = {0.375, 0.45};
// A formation's size and the sideways share its course starts with.
constexpr double k_size_range[2] = {0.075, 0.1};
constexpr double k_side_share = 0.33;
// The follower sits this far off the path.
constexpr float k_start_v_offset = -20.0f;

std::string fraction_text(double f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", f);
    return buf;
}

std::string vector_text(engine::Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buf;
}

float rand_between(double lo, double hi) {
    return static_cast<float>(engine::decor_rng().randf_range(lo, hi));
}
}  // namespace

UnderpantsSpawnZone::UnderpantsSpawnZone(std::string name) : engine::Path2D(std::move(name)) {}

// Defined here, where `BackgroundUnderpantsSprite` is a complete type; the header only declares
// it, and the `unique_ptr` needs the full type to delete the template.
UnderpantsSpawnZone::~UnderpantsSpawnZone() = default;

engine::PathFollow2D* UnderpantsSpawnZone::start_pos() const {
    return get_node<engine::PathFollow2D>("StartPos");
}
engine::PathFollow2D* UnderpantsSpawnZone::underpants_pos() const {
    return get_node<engine::PathFollow2D>("StartPos/UnderpantsSpawnLine/UnderpantsPos");
}
engine::Timer* UnderpantsSpawnZone::spawn_timer() const {
    return get_node<engine::Timer>("SpawnTimer");
}
engine::Node2D* UnderpantsSpawnZone::formation() const {
    // Between formations there is no container: absent by design.
    if (!is_formation_exists) return nullptr;
    engine::PathFollow2D* start = start_pos();
    return start ? start->get_node_or_null<engine::Node2D>(k_formation_name) : nullptr;
}

void UnderpantsSpawnZone::ready() {
    if (engine::PathFollow2D* start = start_pos()) {
        // The follower must not turn with the path, or the container under it would inherit that
        // angle on top of its own rotation.
        start->rotate = false;
        start->h_offset = 0.0f;
        start->v_offset = k_start_v_offset;
    }
    if (engine::Timer* timer = spawn_timer()) {
        timer->one_shot = true;
        timer->timeout.connect(this, &UnderpantsSpawnZone::_on_SpawnTimer_timeout);
    }
    start_timer();
    set_process(true);
}

void UnderpantsSpawnZone::start_timer() {
    if (engine::Timer* timer = spawn_timer())
        timer->start(engine::decor_rng().randf_range(MIN_SPAWN_TIME, MAX_SPAWN_TIME));
}

void UnderpantsSpawnZone::fit_to_screen() {
    // The path is laid out for the reference screen and stretched to the visible one; the pictures and the
    // speed keep the height's scale, so no aspect ratio squeezes a pair or shears a turning formation.
    const engine::Vec2 screen = engine::screen_size();
    const float uniform = screen.y / k_reference_screen.y;
    const engine::Vec2 now = get_global_transform_with_canvas().scale();
    // Multiplies out whatever scale the zone has on the canvas now: drawn at 0.5 with a target of
    // 1, its own scale doubles. The check prevents a division by zero.
    if (now.x > 0.0f && now.y > 0.0f) scale = scale * engine::Vec2{uniform / now.x, uniform / now.y};
    // The points are saved on the first call only, so later calls stretch the original layout and
    // not an already stretched one.
    if (reference_points_.empty())
        for (int i = 0; i < curve->get_point_count(); ++i)
            reference_points_.push_back(curve->get_point_position(i));
    // Only the width left over after the uniform scale is stretched. On a 2560x1080 screen
    // `uniform` is 1 and `stretch` about 1.333, so a point at x 1920 moves to 2560.
    const float stretch = (screen.x / k_reference_screen.x) / uniform;
    for (int i = 0; i < static_cast<int>(reference_points_.size()); ++i) {
        const engine::Vec2 p = reference_points_[static_cast<std::size_t>(i)];
        curve->set_point_position(i, {p.x * stretch, p.y});
    }
}

void UnderpantsSpawnZone::_on_SpawnTimer_timeout() {
    engine::PathFollow2D* start = start_pos();
    engine::PathFollow2D* line_pos = underpants_pos();
    // Once the template is released a timeout launches nothing and starts no new wait.
    if (!underpants_template || !start || !line_pos) return;
    fit_to_screen();
    engine::Random& rng = engine::decor_rng();
    const double p0 = rng.randf_range(k_top_range[0], k_top_range[1]);
    const double p1 = rng.randf_range(k_right_range[0], k_right_range[1]);
    // The bottom and left starts lie half the path further on: the top range 0.05 to 0.25 becomes
    // 0.55 to 0.75. The order must match `k_directions`, since `choice` indexes both.
    const std::array<double, 4> fractions{p0, p1, p0 + 0.5, p1 + 0.5};
    const unsigned choice = rng.randi() % 4;
    start_fraction = fractions[choice];
    start->set_unit_offset(static_cast<float>(start_fraction));
    engine::log_line("Underpants formation starts at " + fraction_text(start_fraction) + " of the zone");

    entered_underpants_q = 0;
    deleted_underpants_q = 0;
    auto* container = start->make_child<engine::Node2D>(k_formation_name);
    // Set before the line-up, which finds the container through `formation`.
    is_formation_exists = true;
    base_velocity = k_directions[choice];
    engine::log_line("Underpants formation heads " + vector_text(base_velocity));

    int members = static_cast<int>(rng.randi() % 6) + 4;
    // The draw gives 4 to 9 and even counts go up by one, leaving 5, 7 or 9, so there is a true
    // middle member: index 2 of 5.
    if (members % 2 == 0) ++members;
    underpants_q = members;
    const auto size = rand_between(k_size_range[0], k_size_range[1]);
    line_up_members(members, size);
    set_curve();
    // Comes after `set_curve`, so the first angle already includes the sideways share. A course
    // straight down, (0, 1), gives rotation 0.
    container->rotation = base_velocity.angle() - engine::k_pi * 0.5f;
}

void UnderpantsSpawnZone::line_up_members(int members, float size) {
    engine::PathFollow2D* line_pos = underpants_pos();
    auto* container = formation();
    if (!line_pos || !container) return;
    const auto* line = dynamic_cast<const engine::Node2D*>(line_pos->get_parent());
    // Dividing by one more than the count leaves a gap at both ends: 5 members stand at 1/6 to 5/6
    // of the line.
    const float d = 1.0f / static_cast<float>(members + 1);
    line_pos->set_unit_offset(d);
    for (int i = 0; i < members; ++i) {
        auto copy = underpants_template->duplicate();
        auto* member = static_cast<BackgroundUnderpantsSprite*>(copy.get());
        // The line's follower sits in the line's frame; members sit in the container's, which is StartPos'.
        const engine::Vec2 on_line =
            line ? line->get_transform().xform(line_pos->position) : line_pos->position;
        // The position must be assigned before `settings`, which adds its own jitter to it.
        member->position = on_line + engine::Vec2{rand_between(-line_jitter, line_jitter),
                                                  rand_between(-line_jitter, line_jitter)};
        member->settings(base_velocity, size, i == members / 2);
        line_pos->set_unit_offset(line_pos->get_unit_offset() + d);
        container->add(std::move(copy));
    }
}

void UnderpantsSpawnZone::set_curve() {
    const float bend = rand_between(-TURNING_RND_VEL, TURNING_RND_VEL);
    const float side = rand_between(-k_side_share, k_side_share);
    // The exact comparison holds because the course is still an unchanged entry of `k_directions`,
    // with one axis at zero. Slant and bend both go to that axis, across the flight.
    if (base_velocity.x == 0.0f) {
        final_turning_velocity = {bend, 0.0f};
        base_velocity.x += side;
    } else {
        final_turning_velocity = {0.0f, bend};
        base_velocity.y += side;
    }
}

void UnderpantsSpawnZone::process(double dt) {
    engine::Node2D* container = formation();
    if (!container) return;
    // Normalizing keeps the speed at `SPEED` although the slant and the bends change the vector's
    // length.
    container->position += base_velocity.normalized() * static_cast<float>(SPEED * dt);
    container->rotation = base_velocity.angle() - engine::k_pi * 0.5f;
    base_velocity += final_turning_velocity;
}

void UnderpantsSpawnZone::_on_BackgroundUnderpantsSprite_entered() {
    ++entered_underpants_q;
}

void UnderpantsSpawnZone::_on_BackgroundUnderpantsSprite_exited() {
    ++deleted_underpants_q;
    if (deleted_underpants_q != entered_underpants_q) return;
    // The container is looked up before the flag is cleared, since `formation` returns null
    // afterwards.
    if (engine::Node2D* container = formation()) container->queue_free();
    is_formation_exists = false;
    // The timer goes with the scene; while the zone still has it, the next formation is scheduled.
    if (get_node_or_null<engine::Timer>("SpawnTimer")) start_timer();
}

void UnderpantsSpawnZone::free_template() {
    underpants_template.reset();
}

// A formation already in the air is not touched and flies on, because `process` needs only its
// container.
void UnderpantsSpawnZone::stop() {
    if (engine::Timer* timer = spawn_timer()) timer->set_paused(true);
    free_template();
}

}  // namespace quorvel
