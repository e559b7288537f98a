#pragma once
// UnderpantsSpawnZone: launches the small formations of winged underpants that cross the menu now and then.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/path_2d.hpp"

namespace engine {
class PathFollow2D;
class Timer;
}  // namespace engine

namespace quorvel {

class BackgroundUnderpantsSprite;

/// A closed path around the screen, laid out for the reference screen. Children: the follower "StartPos"
/// (a formation's start point) holding the spawn line "UnderpantsSpawnLine" with its follower
/// "UnderpantsPos", and the one-shot "SpawnTimer". One formation flies at a time.
class UnderpantsSpawnZone : public engine::Path2D {
  public:
    /// Shortest wait for the next formation, seconds.
    static constexpr double MIN_SPAWN_TIME = 10.0;
    /// Longest wait for the next formation, seconds.
    static constexpr double MAX_SPAWN_TIME = 40.0;
    /// Flight speed of a formation, pixels per second.
    static constexpr double SPEED = 450.0;
    /// Largest bend added to the course each frame.
    static constexpr double TURNING_RND_VEL = 0.0025;
    /// Name of a formation's container under "StartPos".
    static constexpr const char* k_formation_name = "UnderpantsFormation";

    /// A zone named "UnderpantsSpawnZone".
    explicit UnderpantsSpawnZone(std::string name = "UnderpantsSpawnZone");
    ~UnderpantsSpawnZone() override;

    /// The formation's direction; it bends a little every frame.
    engine::Vec2 base_velocity;
    /// Added to `base_velocity` every frame.
    engine::Vec2 final_turning_velocity;
    /// Members of the flying formation.
    int underpants_q = 0;
    /// Members that have come on screen.
    int entered_underpants_q = 0;
    /// Members that have come on screen and gone off again.
    int deleted_underpants_q = 0;
    /// A formation flies now.
    bool is_formation_exists = false;
    /// The path fraction the last formation started from.
    double start_fraction = 0.0;
    /// Largest random shift of a member off its place on the spawn line, pixels on each axis.
    float line_jitter = 5.0f;
    /// The picture every member is copied from (set by the scene; freed when a game starts).
    std::unique_ptr<BackgroundUnderpantsSprite> underpants_template;

    /// Launches a formation (the end of "SpawnTimer").
    void _on_SpawnTimer_timeout();
    /// A member came on screen.
    void _on_BackgroundUnderpantsSprite_entered();
    /// A member left the screen; when every member that came has left, the formation is freed.
    void _on_BackgroundUnderpantsSprite_exited();
    /// Releases the template: no formation can be launched any more.
    void free_template();
    /// Stops the flyby for good: the timer is paused and the template released.
    void stop();

    /// The start-point follower.
    engine::PathFollow2D* start_pos() const;
    /// The follower along which members are lined up.
    engine::PathFollow2D* underpants_pos() const;
    /// The timer of the next formation.
    engine::Timer* spawn_timer() const;
    /// The flying formation's container, or null between formations.
    engine::Node2D* formation() const;

    void ready() override;
    void process(double dt) override;

  private:
    void fit_to_screen();
    void start_timer();
    void line_up_members(int members, float size);
    void set_curve();

    std::vector<engine::Vec2> reference_points_;  // the path as laid out for the reference screen
};

}  // namespace quorvel
