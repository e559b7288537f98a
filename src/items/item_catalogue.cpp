/*
 * Builds flying items by copying hidden template nodes, with their numbers held in a table that is
 * remade before every request. A request runs refresh(), which resets the templates, draws new
 * delays, scales the emitters and refills ItemsList; only then is "Random" turned into a name, the
 * record looked up and the copy put together. The order in which child copies are added is a
 * contract with ItemSpawner::find_item_parts, which finds them by index. Recording the designed
 * particle values and applying the mode's factors happen once per catalogue, since repeats would
 * compound.
 */
#include "items/item_catalogue.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/particles_2d.hpp"
#include "items/item_kind.hpp"
#include "items/rocket_alert.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// The catalogue's fixed part of each record; the values the mode or the delays change are filled in later.
struct BaseRecord {
    const char* type;
    const char* name;
    // Name of the template node to copy, which need not be unique: Standard_Bomb and Invasion_Bomb
    // both copy "Bomb".
    const char* node;
    double speed;
    double speed_range;
    double scale;
    // Seconds; the 100 of Standard_Underpants and Rush_Rocket is not counted down, because
    // ItemSpawner::go_live starts no life timer for those two.
    double livetime;
    const char* spawn_particles;
    const char* spawn_end_particles;
    const char* dead_particles;
    double spawn_time;
    double spawn_delay_time;  // negative: one of the delays drawn at every refresh
};

// Markers rather than delays: rebuild_items_list compares for equality and puts the drawn delay
// in, so they must differ from each other and from every real delay.
constexpr double k_bomb_delay = -1.0;
constexpr double k_bonus_delay = -2.0;

// The speed, range, life and spawn time of Invasion_Bomb, the speed and range of Rush_Rocket and
// the spawn time of Charged_Underpants are overwritten in rebuild_items_list; to change those,
// edit the initial value of the matching member.
constexpr BaseRecord k_records[] = {
    {"Underpants", "Standard_Underpants", "StandardUnderpants", 500, 30, 0.35, 100,
     "UnderpantsSpawnParticles", "UnderpantsExplosionParticles", "UnderpantsExplosionParticles", 1.5, 0.001},
    {"Underpants", "Charged_Underpants", "ChargedUnderpants", 1200, 30, 0.35, 7,
     "ChargedUnderpantsSpawnParticles", "ChargedUnderpantsExplosionParticles",
     "ChargedUnderpantsExplosionParticles", 1.5, 0.001},
    {"Bonuses", "X2", "X2", 500, 30, 0.2, 4.0, "BonusesSpawnParticles", "BonusesSpawnEndParticles",
     "BonusesSpawnEndParticles", 1.5, k_bonus_delay},
    {"Bonuses", "Shield", "Shield", 500, 30, 0.2, 4.0, "BonusesSpawnParticles", "BonusesSpawnEndParticles",
     "BonusesSpawnEndParticles", 1.5, k_bonus_delay},
    {"Bonuses", "Magnet", "Magnet", 500, 30, 0.2, 4.0, "BonusesSpawnParticles", "BonusesSpawnEndParticles",
     "BonusesSpawnEndParticles", 1.5, k_bonus_delay},
    {"Bombs", "Standard_Bomb", "Bomb", 500, 30, 0.11, 10, "ItemsSpawnParticles", "BombsSpawnEndParticles",
     "BombsSpawnEndParticles", 1.5, k_bomb_delay},
    {"Bombs", "Chasing_Bomb", "ChasingBomb", 500, 1, 0.11, 7.0, "ItemsSpawnParticles",
     "BombsSpawnEndParticles", "BombsSpawnEndParticles", 1.5, k_bomb_delay},
    {"Bombs", "Invasion_Bomb", "Bomb", 650, 1, 0.11, 9.5, "InvasionBombSpawnParticles",
     "BombsSpawnEndParticles", "BombsSpawnEndParticles", 3.0, 0.1},
    {"Bombs", "Rush_Rocket", "RushRocket", 650, 1, 0.1, 100, nullptr, nullptr, nullptr, 0.01, 0.01},
};

// Particle-count factors of the graphics levels 0, 1 and 2, and the size factor of the low level.
constexpr double k_level_amount[] = {0.4, 1.0, 2.0};
constexpr float k_low_level_particle_scale = 1.5f;
// How far behind a rocket's centre its exhaust sits, in the item's unscaled units.
constexpr float k_exhaust_offset = 550.0f;
// Lower bound of the bomb and bonus delays, in seconds.
constexpr double k_min_delay = 4.0;
// Chance in percent that a random bomb is a chasing one, and that a random bonus is a score doubler.
constexpr int k_chasing_bomb_percent = 33;
constexpr int k_x2_percent = 50;
// Cumulative with the constant above: rolls of 51 to 75 give a shield, a 25 percent chance, and 76
// to 100 a magnet.
constexpr int k_shield_percent = 75;
// From this multiplier on, random bonuses stop offering score doublers.
constexpr int k_x2_multiplier_cap = 4;

// One shared object with static lifetime, so get_dict can return a reference even for an unknown
// key; get_item recognises it by its null Node.
const ItemRecord& empty_record() {
    static const ItemRecord none{};
    return none;
}

}  // namespace

// ItemSpawner finds the catalogue by this node name under its own parent.
ItemCatalogue::ItemCatalogue() : engine::Node2D("AllItems") {
    // Templates are never shown themselves; copies get their own visibility.
    visible = false;
}

void ItemCatalogue::ready() {
    refresh();
}

engine::Particles2D* ItemCatalogue::get_particles_template(const std::string& name) const {
    return dynamic_cast<engine::Particles2D*>(get_node_or_null(name));
}

engine::Node2D* ItemCatalogue::get_item_template(const std::string& name) const {
    return dynamic_cast<engine::Node2D*>(get_node_or_null(name));
}

int ItemCatalogue::designed_amount(const std::string& particles_name) const {
    for (size_t i = 0; i < k_particle_names.size() && i < designed_amounts_.size(); ++i)
        if (particles_name == k_particle_names[i]) return designed_amounts_[i];
    return 0;
}

// The 4 second bound and the maximum are put in order first, so a small maximum turns the range
// round: 10 gives 4 to 10, 2 gives 2 to 4, and exactly 4 returns 4 without drawing.
double ItemCatalogue::draw_delay(int max_seconds) {
    const double lo = std::min(k_min_delay, static_cast<double>(max_seconds));
    const double hi = std::max(k_min_delay, static_cast<double>(max_seconds));
    return lo < hi ? engine::rng().randf_range(lo, hi) : lo;
}

void ItemCatalogue::refresh() {
    GlobalState& g = G();
    if (auto* underpants = get_item_template("StandardUnderpants")) {
        if (auto* sprite = dynamic_cast<engine::AnimatedSprite*>(underpants->get_child(0))) {
            sprite->set_animation(g.GAME_MODE == "CHILL" ? "chill" : "standard");
            sprite->play();
        }
    }
    // Both delays must be drawn before rebuild_items_list copies them into the records.
    bomb_delay_ = draw_delay(g.BOMB_MAX_SPAWN_TIME);
    bonus_delay_ = draw_delay(g.BONUSES_MAX_SPAWN_TIME);
    place_templates();
    record_designed_particles();
    set_particles_q(g.GRAPHICS_LEVEL);
    if (!was_mode_set) set_mode_settings();
    rebuild_items_list();
}

void ItemCatalogue::place_templates() {
    for (const char* name : k_item_template_names)
        if (auto* n = get_item_template(name)) n->position = {};
    for (const char* name : k_particle_names)
        if (auto* p = get_particles_template(name)) p->position = {};
    if (auto* lights = get_item_template("BombLights")) lights->position = {};
    // ChasingBombParticles is among k_particle_names, so the loop above has just set it to zero
    // and the offset does not add up over refreshes. A rotation of 180 degrees puts it at about
    // (-550, 0).
    if (auto* exhaust = get_particles_template("ChasingBombParticles"))
        exhaust->position += engine::Vec2::from_angle(exhaust->rotation) * k_exhaust_offset;
}

void ItemCatalogue::record_designed_particles() {
    // A second recording would read amounts already scaled: 10 at level 2 becomes 20, and then 40.
    if (particles_recorded_) return;
    particles_recorded_ = true;
    designed_amounts_.clear();
    designed_scales_.clear();
    for (const char* name : k_particle_names) {
        auto* p = get_particles_template(name);
        designed_amounts_.push_back(p ? p->get_amount() : 0);
        designed_scales_.push_back(p ? p->scale_amount : 1.0f);
    }
}

void ItemCatalogue::set_particles_q(int graphics_level) {
    record_designed_particles();
    const int level = std::clamp(graphics_level, 0, 2);
    for (size_t i = 0; i < k_particle_names.size(); ++i) {
        auto* p = get_particles_template(k_particle_names[i]);
        if (!p) continue;
        // Truncates, then keeps at least one particle: 25 designed gives 10, 25 or 50, while 2 at
        // level 0 gives 0.8, cut to 0 and raised to 1.
        p->set_amount(std::max(1, static_cast<int>(designed_amounts_[i] * k_level_amount[level])));
        p->scale_amount = designed_scales_[i] * (level == 0 ? k_low_level_particle_scale : 1.0f);
    }
}

void ItemCatalogue::set_mode_settings() {
    // The factors multiply the members in place, so a second run would square them.
    if (was_mode_set) return;
    was_mode_set = true;
    const GlobalState& g = G();
    invasion_bomb_livetime *= g.INVASION_TIME_MULT;
    invasion_bomb_spawn_time *= g.INVASION_BOMB_SPAWN_TIME_MULT;
    invasion_bomb_speed_ *= g.INVASION_BOMB_SPEED_MULT;
    invasion_bomb_speed_range_ *= g.INVASION_BOMB_SPEED_MULT;
    rush_rocket_speed_ *= g.RUSH_ROCKET_SPEED_MULT;
    rush_rocket_speed_range_ *= g.RUSH_ROCKET_SPEED_MULT;
    if (g.GAME_MODE == "GOLDEN") charged_underpants_spawn_time_ = 0.1;
}

void ItemCatalogue::rebuild_items_list() {
    // Clearing destroys the old records, so a reference from get_dict is good only until the next
    // refresh; keep a copy instead.
    ItemsList.clear();
    for (const BaseRecord& b : k_records) {
        ItemRecord r;
        r.Node = get_item_template(b.node);
        r.Speed = b.speed;
        r.Speed_Range = b.speed_range;
        r.Scale = b.scale;
        r.Livetime = b.livetime;
        r.Spawn_Particles = b.spawn_particles ? get_particles_template(b.spawn_particles) : nullptr;
        r.Spawn_End_Particles =
            b.spawn_end_particles ? get_particles_template(b.spawn_end_particles) : nullptr;
        r.Dead_Particles = b.dead_particles ? get_particles_template(b.dead_particles) : nullptr;
        r.Spawn_Time = b.spawn_time;
        r.Spawn_Delay_Time = b.spawn_delay_time == k_bomb_delay    ? bomb_delay_
                             : b.spawn_delay_time == k_bonus_delay ? bonus_delay_
                                                                   : b.spawn_delay_time;
        switch (item_kind_from_name(b.name)) {
            case ItemKind::ChargedUnderpants:
                r.Spawn_Time = charged_underpants_spawn_time_;
                break;
            case ItemKind::InvasionBomb:
                r.Speed = invasion_bomb_speed_;
                r.Speed_Range = invasion_bomb_speed_range_;
                r.Livetime = invasion_bomb_livetime;
                r.Spawn_Time = invasion_bomb_spawn_time;
                break;
            case ItemKind::RushRocket:
                r.Speed = rush_rocket_speed_;
                r.Speed_Range = rush_rocket_speed_range_;
                break;
            default:
                break;
        }
        ItemsList[b.type][b.name] = r;
    }
}

std::string ItemCatalogue::resolve_random(const std::string& item_type) const {
    const GlobalState& g = G();
    // One roll from 1 to 100 serves whichever type is asked for. With CHARGED_UNDERPANTS_PROB at
    // 20, rolls 1 to 20 give the charged kind; 0 rules it out and 100 makes it certain.
    const int p = static_cast<int>(engine::rng().randi_range(1, 100));
    if (item_type == "Underpants")
        return p > g.CHARGED_UNDERPANTS_PROB ? "Standard_Underpants" : "Charged_Underpants";
    // While exactly one chasing bomb is counted, the roll no longer matters and a standard one
    // comes.
    if (item_type == "Bombs")
        return (p > k_chasing_bomb_percent || g.ROCKETS_QUANTITY == 1) ? "Standard_Bomb" : "Chasing_Bomb";
    if (item_type == "Bonuses") {
        // When doublers are barred, their rolls fall through to the shield, giving 75 percent
        // shields and 25 percent magnets.
        if (p <= k_x2_percent && g.SCORE_MULTIPLIER < k_x2_multiplier_cap && !g.VAN_FIGHT_STARTED)
            return "X2";
        return p <= k_shield_percent ? "Shield" : "Magnet";
    }
    return {};
}

const ItemRecord& ItemCatalogue::get_dict(const std::string& item_type, const std::string& item_name) const {
    auto type_it = ItemsList.find(item_type);
    if (type_it == ItemsList.end()) return empty_record();
    auto name_it = type_it->second.find(item_name);
    return name_it == type_it->second.end() ? empty_record() : name_it->second;
}

std::unique_ptr<engine::Node2D> ItemCatalogue::get_item(const std::string& item_type,
                                                        const std::string& item_name) {
    refresh();
    const std::string name = item_name == "Random" ? resolve_random(item_type) : item_name;
    const ItemKind kind = item_kind_from_name(name);
    // Raised here for named and random requests alike; ItemSpawner::update_counters lowers it when
    // the bomb is deleted.
    if (kind == ItemKind::ChasingBomb) G().ROCKETS_QUANTITY += 1;
    random_item_name = name;
    const ItemRecord& record = get_dict(item_type, name);
    if (!record.Node) {
        engine::log_once("AllItems has no item " + item_type + "/" + name);
        return nullptr;
    }
    std::unique_ptr<engine::Node> copy = record.Node->duplicate();
    auto item = std::unique_ptr<engine::Node2D>(static_cast<engine::Node2D*>(copy.release()));

    // Appends to the item's children, so the call order below fixes each index: after the sprite
    // at 0 and the shape at 1, the spawn cloud lands at 2 and the spawn-end burst at 3.
    auto add_copy = [&item](const engine::Node2D* tmpl, bool emitting) {
        if (!tmpl) return;
        auto* added = static_cast<engine::Node2D*>(item->add_child(tmpl->duplicate()));
        added->visible = true;
        if (auto* p = dynamic_cast<engine::Particles2D*>(added)) p->emitting = emitting;
    };
    // The spawn cloud shows as soon as the item does; every other emitter waits for the spawner.
    add_copy(record.Spawn_Particles, true);
    add_copy(record.Spawn_End_Particles, false);
    // Kind-specific extras take index 4, and for charged underpants also 5; a rush rocket has no
    // spawn emitters, so its exhaust lands at 2.
    switch (kind) {
        case ItemKind::StandardUnderpants:
            add_copy(get_particles_template("UnderpantsPhantomParticles"), false);
            break;
        case ItemKind::ChargedUnderpants:
            add_copy(get_particles_template("ChargedUnderpantsPhantomParticles"), false);
            add_copy(get_particles_template("ChargedUnderpantsParticles"), false);
            break;
        case ItemKind::ChasingBomb:
        case ItemKind::RushRocket:
            add_copy(get_particles_template("ChasingBombParticles"), false);
            break;
        case ItemKind::StandardBomb:
        case ItemKind::InvasionBomb:
            if (auto* lights = dynamic_cast<engine::AnimatedSprite*>(get_item_template("BombLights"))) {
                lights->play();
                add_copy(lights, false);
            }
            break;
        default:
            break;
    }
    // Comes after a varying number of extras: index 4 for bonuses, 6 for charged underpants and 5
    // for the others that have one.
    add_copy(record.Dead_Particles, false);
    return item;
}

std::unique_ptr<RocketAlert> ItemCatalogue::get_rocket_alert() const {
    auto* tmpl = dynamic_cast<RocketAlert*>(get_node_or_null("RocketAlert"));
    if (!tmpl) return nullptr;
    std::unique_ptr<engine::Node> copy = tmpl->duplicate();
    auto alert = std::unique_ptr<RocketAlert>(static_cast<RocketAlert*>(copy.release()));
    alert->autoplay = true;
    alert->visible = true;
    return alert;
}

}  // namespace quorvel
