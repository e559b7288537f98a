#pragma once
// One flying item's life: it asks the run for a request, flies the built item, deletes it and itself.

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"
#include "items/item_kind.hpp"
#include "items/item_record.hpp"
#include "player/magnet_target.hpp"

namespace engine {
class AnimatedSprite;
class CollisionShape2D;
class Particles2D;
class Timer;
class Tween;
}  // namespace engine

namespace quorvel {

class ItemSpawnerHost;
class ItemsPlayerView;
class ItemCatalogue;
class RocketAlert;

/// The plain item spawner: bonuses, chasing bombs, bombs a random request turned into, and rush rockets.
class ItemSpawner : public engine::Node2D, public MagnetTarget {
    QV_DUPLICABLE(ItemSpawner)
  public:
    /// A spawner named "ItemSpawner"; the scene builder adds its timers and value animators.
    ItemSpawner();
    /// A copy takes the scene's settings only; the item and its state belong to the original.
    ItemSpawner(const ItemSpawner& other);
    ~ItemSpawner() override;

    /// Raised when the first standard bomb or the first chasing bomb ever goes live.
    engine::Signal<> show_note_notify;

    // --- state, by the game's names ---
    /// Type of the request ("Underpants", "Bonuses", "Bombs").
    std::string item_type;
    /// Name of the request; after creation the resolved name, never "Random".
    std::string item_name;
    /// The built item (a child of the spawner), null before creation.
    engine::Node2D* item = nullptr;
    /// The item's sprite, its first child.
    engine::AnimatedSprite* item_sprite = nullptr;
    /// Base speed in pixels per second, drawn at creation.
    double orig_item_speed = 0.0;
    /// Current speed: the base speed, or three times it while the magnet pulls.
    double item_speed = 0.0;
    /// Speed spread copied from the record.
    double item_speed_range = 0.0;
    /// Scale the item grows to.
    double item_scale = 0.0;
    /// Seconds the item flies before it expires.
    double item_livetime = 0.0;
    /// Seconds the item takes to materialise.
    double item_spawn_time = 0.0;
    /// Spin of bombs and bonuses in radians per frame.
    double item_rotation_speed = 0.0;
    /// Heading, kept at unit length by the steering except while the magnet pulls.
    engine::Vec2 item_velocity;
    /// Veer added to an underpants' heading every frame.
    engine::Vec2 item_veer_velocity;
    /// The veer timer has fired; a new veer is due.
    bool should_gen_new_veer = false;
    /// Entry edge of a rush rocket or a golden-mode underpants: 0 top, 1 left, 2 bottom, 3 right.
    int rush_dir = 0;
    /// Left edge of the play area.
    double min_x = 0.0;
    /// Right edge of the play area.
    double max_x = 0.0;
    /// Top edge of the play area.
    double min_y = 0.0;
    /// Bottom edge of the play area.
    double max_y = 0.0;
    /// The item exists.
    bool is_item_created = false;
    /// The spawn phase has begun.
    bool is_item_spawn_started = false;
    /// The item is live: it moves and collides.
    bool is_item_spawned = false;
    /// The item has been deleted and is dying.
    bool is_item_deleted = false;
    /// Written by the player's magnet area: the item is inside it.
    bool is_item_in_magnet = false;
    /// Underpants spawner only: the item has been on the screen.
    bool is_entered = false;
    /// Wing flapping allowed (underpants).
    bool should_animate = true;
    /// Grey level used during the flex effect.
    double item_brightness = 0.0;
    /// The item's particle clouds have gone fully grey.
    bool are_flex_particles_enabled = false;
    /// The item's particle clouds are back to their own colour.
    bool are_flex_particles_disabled = true;
    /// The phantom trail is running.
    bool are_underpants_phantom_particles_enabled = false;
    /// The phantom trail is stopped.
    bool are_underpants_phantom_particles_disabled = true;

    // --- operations ---
    /// Builds the item of a request, places it and starts its spawn delay (nothing for an empty request).
    void create_item(const std::string& the_type, const std::string& the_name);
    /// Deletes the item once: hides it, bursts it when asked, counts it, and removes the spawner a little
    /// later.
    void delete_item(bool should_particles_emit, bool should_add_points);
    /// Called by the player's magnet area as the item enters or leaves it.
    void set_is_item_in_magnet(bool on) override { is_item_in_magnet = on; }
    /// The kind of the item (None before creation).
    ItemKind get_kind() const { return kind_; }
    /// The item's record as handed out at creation.
    const ItemRecord& get_record() const { return record_; }
    /// True once the spawner has asked to leave the scene with its item.
    bool is_removed() const { return removed_; }
    /// Recomputes the play area from the camera's centre and zoom.
    void set_play_area();

    // --- parts, found by name when the spawner enters the scene ---
    /// The timer between creation and the spawn phase.
    engine::Timer* get_spawn_delay_timer() const { return spawn_delay_timer_; }
    /// The timer that starts the growing at 85 % of the spawn phase.
    engine::Timer* get_tween_start_timer() const { return tween_start_timer_; }
    /// The timer that ends the spawn phase.
    engine::Timer* get_spawn_timer() const { return spawn_timer_; }
    /// The timer of the item's life.
    engine::Timer* get_live_timer() const { return live_timer_; }
    /// The timer between deletion and removal.
    engine::Timer* get_death_timer() const { return death_timer_; }
    /// The timer of the underpants' veer changes.
    engine::Timer* get_veer_timer() const { return veer_timer_; }
    /// The timer of the underpants' wing flapping.
    engine::Timer* get_ving_timer() const { return ving_timer_; }
    /// The repeating timer of the state checks.
    engine::Timer* get_state_checker() const { return state_checker_; }
    /// The item's phantom trail or rocket exhaust, or null.
    engine::Particles2D* get_trail_particles() const { return trail_particles_; }
    /// The item's spawn emitter, or null.
    engine::Particles2D* get_spawn_particles() const { return spawn_particles_; }
    /// The item's spawn-end emitter, or null.
    engine::Particles2D* get_spawn_end_particles() const { return spawn_end_particles_; }
    /// The item's death emitter, or null.
    engine::Particles2D* get_death_particles() const { return death_particles_; }
    /// The charged underpants' glow emitter, or null.
    engine::Particles2D* get_glow_particles() const { return glow_particles_; }
    /// The bombs' blinking lights, or null.
    engine::AnimatedSprite* get_bomb_lights() const { return bomb_lights_; }
    /// The item's collision shape, or null.
    engine::CollisionShape2D* get_item_shape() const { return item_shape_; }

    void ready() override;
    void process(double dt) override;
    void physics_process(double dt) override;

  protected:
    /// Speed factor while the player's magnet pulls an item.
    static constexpr double k_magnet_speed = 3.0;

    /// Everything the spawner does each rendered frame; the variants leave out steps.
    virtual void frame_update(double dt);
    /// The event clean-ups of the state check.
    virtual void event_cleanups();
    /// Extra work of the state check (the bomb spawner tints here).
    virtual void extra_state_check() {}
    /// Called once the item has been added, before its properties are set.
    virtual void item_added() {}
    /// Places the item at its start; the variants with a special entry override it.
    virtual void set_start_position();
    /// Chooses the heading at the start of the spawn phase.
    virtual void set_launch_heading();
    /// True when the bouncing step also recomputes the play area.
    virtual bool bounce_refreshes_area() const { return true; }
    /// True when the item bounces inside the play area at all.
    virtual bool should_bounce() const { return kind_ != ItemKind::RushRocket; }
    /// The passive magnet step.
    virtual void passive_magnet_step();
    /// True when creation takes a warning marker.
    virtual bool wants_rocket_alert() const { return item_name == "Rush_Rocket"; }
    /// Places the warning marker at the edge where the item will come in.
    virtual void place_rocket_alert();

    // Steps shared by the variants.
    void wings_step();
    void bomb_lights_step();
    void steering_step(double dt);
    void bouncing_step();
    void turning_step();
    void sprite_tint();
    void emitter_grey_out();
    void brightness_step();
    /// Removes the spawner and its item at once, without particles or counter changes.
    void remove_now();
    /// Deletes with a report reason: "caught", "hit", "expired" or "removed".
    void delete_item_for(const char* reason, bool should_particles_emit, bool should_add_points);
    /// True while the item moves: live and not deleted.
    bool is_flying() const { return is_item_spawned && !is_item_deleted; }
    /// True when the parent's player reports it is alive (the global flag stands in when there is none).
    bool player_alive() const;
    /// True while the player's magnet is on.
    bool player_magnet_active() const;
    /// The run's root, or null when the parent is not one.
    ItemSpawnerHost* host() const;
    /// The position of the player.
    engine::Vec2 player_position() const;
    /// Point of a rush rocket's or golden underpants' entry, given the edge and the spread of the span.
    engine::Vec2 edge_entry(int dir, double span_from, double span_to, double bottom_out,
                            double right_out) const;
    /// Launch heading across the screen from the entry edge.
    void set_edge_heading();

    /// The warning marker copy until it is placed.
    std::unique_ptr<RocketAlert> RocketAlertScene;

  private:
    void find_parts();
    void find_item_parts();
    void set_properties();
    void on_spawn_delay_timeout();
    void on_tween_start_timeout();
    void on_spawn_timeout();
    void on_live_timeout();
    void on_death_timeout();
    void on_veer_timeout();
    void on_ving_timeout();
    void on_state_check();
    void go_live();
    void phantom_trail_step();
    void off_screen_removal();
    void update_counters(bool should_add_points);
    void colour_clouds(double level);

    ItemKind kind_ = ItemKind::None;
    ItemRecord record_;
    bool removed_ = false;
    bool rush_rocket_reported_ = false;
    engine::Timer* spawn_delay_timer_ = nullptr;
    engine::Timer* tween_start_timer_ = nullptr;
    engine::Timer* spawn_timer_ = nullptr;
    engine::Timer* live_timer_ = nullptr;
    engine::Timer* death_timer_ = nullptr;
    engine::Timer* veer_timer_ = nullptr;
    engine::Timer* ving_timer_ = nullptr;
    engine::Timer* state_checker_ = nullptr;
    engine::Tween* scale_tween_ = nullptr;
    engine::Tween* rotation_tween_ = nullptr;
    engine::CollisionShape2D* item_shape_ = nullptr;
    engine::Particles2D* spawn_particles_ = nullptr;
    engine::Particles2D* spawn_end_particles_ = nullptr;
    engine::Particles2D* trail_particles_ = nullptr;
    engine::Particles2D* glow_particles_ = nullptr;
    engine::Particles2D* death_particles_ = nullptr;
    engine::AnimatedSprite* bomb_lights_ = nullptr;
    ItemsPlayerView* player_ = nullptr;
    std::weak_ptr<const void> player_life_;
};

}  // namespace quorvel
