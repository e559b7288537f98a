#pragma once
// The catalogue of a run's flying items: hidden templates, the per-kind table, and ready-built items.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/node_2d.hpp"
#include "items/item_record.hpp"

namespace engine {
class AnimatedSprite;
class Particles2D;
}  // namespace engine

namespace quorvel {

class RocketAlert;

/// The node "AllItems": owns one hidden template per item kind and per emitter, and builds items from them.
class ItemCatalogue : public engine::Node2D {
  public:
    /// The sixteen emitter templates, in the order the graphics level walks them.
    static constexpr std::array<const char*, 16> k_particle_names{
        "UnderpantsSpawnParticles",
        "UnderpantsExplosionParticles",
        "ItemsSpawnParticles",
        "InvasionBombSpawnParticles",
        "InvasionBombExplosionParticles",
        "UnderpantsPhantomParticles",
        "ChargedUnderpantsPhantomParticles",
        "ChargedUnderpantsParticles",
        "ChargedUnderpantsSpawnParticles",
        "ChargedUnderpantsExplosionParticles",
        "BombsSpawnEndParticles",
        "BonusesSpawnEndParticles",
        "BombsDeathParticles",
        "BonusesDeathParticles",
        "BonusesSpawnParticles",
        "ChasingBombParticles",
    };
    /// The item templates: the friendly ones first, then the aggressive ones.
    static constexpr std::array<const char*, 9> k_item_template_names{
        "StandardUnderpants", "ChargedUnderpants", "X2",         "Shield", "Magnet", "Bomb",
        "InvasionBomb",       "ChasingBomb",       "RushRocket",
    };

    /// An empty, hidden catalogue; the scene builder adds the templates.
    ItemCatalogue();
    ItemCatalogue(const ItemCatalogue&) = delete;

    /// The per-kind records by type and name, rebuilt at every refresh.
    std::map<std::string, std::map<std::string, ItemRecord>> ItemsList;
    /// The name the latest request resolved to.
    std::string random_item_name;
    /// True once the game mode's factors have been applied.
    bool was_mode_set = false;
    /// Seconds an invasion bomb takes to materialise, after the mode's factor.
    double invasion_bomb_spawn_time = 3.0;
    /// Seconds an invasion bomb lives, after the mode's factor.
    double invasion_bomb_livetime = 9.5;

    /// Refreshes, resolves "Random", remembers the name and builds a new item (null for an unknown kind).
    std::unique_ptr<engine::Node2D> get_item(const std::string& item_type, const std::string& item_name);
    /// The name the latest `get_item` resolved to.
    std::string get_name() const { return random_item_name; }
    /// The record of a kind as held in `ItemsList` (an empty record for an unknown kind).
    const ItemRecord& get_dict(const std::string& item_type, const std::string& item_name) const;
    /// A new copy of the edge warning marker.
    std::unique_ptr<RocketAlert> get_rocket_alert() const;
    /// Scales the emitter templates to a graphics level 0, 1 or 2 (others are clamped into that range).
    void set_particles_q(int graphics_level);
    /// Applies the game mode's factors to the base values, once per catalogue.
    void set_mode_settings();
    /// Runs the refresh that precedes every item: sprite set, delays, template places, graphics, table.
    void refresh();

    /// An emitter template by name, or null.
    engine::Particles2D* get_particles_template(const std::string& name) const;
    /// An item template by name, or null.
    engine::Node2D* get_item_template(const std::string& name) const;
    /// The designed particle count of an emitter template, as recorded at the first refresh (0 before).
    int designed_amount(const std::string& particles_name) const;
    /// The delay drawn for bombs at the latest refresh.
    double current_bomb_delay() const { return bomb_delay_; }
    /// The delay drawn for bonuses at the latest refresh.
    double current_bonus_delay() const { return bonus_delay_; }

    void ready() override;

  private:
    std::string resolve_random(const std::string& item_type) const;
    void record_designed_particles();
    void rebuild_items_list();
    void place_templates();
    static double draw_delay(int max_seconds);

    double invasion_bomb_speed_ = 650.0;
    double invasion_bomb_speed_range_ = 1.0;
    double rush_rocket_speed_ = 650.0;
    double rush_rocket_speed_range_ = 1.0;
    double charged_underpants_spawn_time_ = 1.5;
    double bomb_delay_ = 4.0;
    double bonus_delay_ = 4.0;
    bool particles_recorded_ = false;
    std::vector<int> designed_amounts_;
    std::vector<float> designed_scales_;
};

}  // namespace quorvel
