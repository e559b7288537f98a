#include "state/difficulty.hpp"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Holds plain pointers and owns nothing. As a function-local static it exists before the first
// Difficulty finishes constructing, so it also outlives a static one, whose destructor still needs
// the list.
std::vector<Difficulty*>& instances() {
    static std::vector<Difficulty*> list;
    return list;
}

// Tables are written a key per line, one value per column, as they are tuned; rows are built from them.
struct Column {
    // The values live in a temporary array behind the initializer_list, so a Column must not be
    // kept after the call that receives it.
    const char* key;
    std::initializer_list<Json> values;
};

// Values are matched to rows by position: the fifth value of a level column goes to row "4". All
// rows are created first, so they exist in the given order even if nothing is put in them. A
// column that is too short leaves its key out of the remaining rows, and surplus values are
// dropped without a message.
Json rows_from_columns(std::initializer_list<const char*> row_names, std::initializer_list<Column> columns) {
    Json rows = Json::object();
    for (const char* name : row_names) rows[name] = Json::object();
    for (const Column& c : columns) {
        auto value = c.values.begin();
        for (const char* name : row_names) {
            if (value == c.values.end()) break;
            // A null is left out entirely instead of being stored; otherwise set_difficulty()
            // would overwrite the level's value with null.
            if (!value->is_null()) rows[name][c.key] = *value;
            ++value;
        }
    }
    return rows;
}

const Json k_by_level = nullptr;  // the mode leaves this key to the level row

}  // namespace

// Row names are the level numbers as text, because set_difficulty() looks them up with
// std::to_string. Level 4, for example, has bombs, rockets, laser and invasion on, rush and van
// off, and a PLAYER_LIVETIME of 2.8. A new level needs a new name and one more value in every
// column.
Json Difficulty::make_difficulty_list() {
    return rows_from_columns(
        {"0", "1", "2", "3", "4", "5", "6", "7"},
        {
            {"SHOULD_BOMBS_SPAWN", {false, true, true, true, true, true, true, true}},
            {"SHOULD_ROCKETS_SPAWN", {false, false, true, true, true, true, true, true}},
            {"SHOULD_LASER_ATTACK_SPAWN", {false, false, false, true, true, true, true, true}},
            {"SHOULD_BOMB_INVASION_SPAWN", {false, false, false, false, true, true, true, true}},
            {"SHOULD_ROCKET_RUSH_SPAWN", {false, false, false, false, false, true, true, true}},
            {"SHOULD_VAN_SPAWN", {false, false, false, false, false, false, false, true}},
            {"PLAYER_LIVETIME", {3.0, 3.0, 3.0, 2.9, 2.8, 2.7, 2.6, 2.5}},
            {"UNDERPANTS_SPEED_MULT", {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8}},
            {"CHARGED_UNDERPANTS_SPEED_MULT", {1.0, 1, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6}},
            {"EVENTS_DELAY_TIME", {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25}},
            {"BOMB_MAX_SPAWN_TIME", {0.1, 35, 34, 33, 32, 31, 30, 29}},
            {"BONUSES_MAX_SPAWN_TIME", {35, 35, 34, 33, 32, 31, 30, 30}},
            {"SHOULD_SHIELDS_SPAWN", {false, true, true, true, true, true, true, true}},
        });
}

Json Difficulty::make_game_modes() {
    const Json& L = k_by_level;
    return rows_from_columns({"STORY", "CHILL", "GOLDEN", "EVENTS", "SPEED"},
                             {
                                 {"PLAYER_SPEED_MULT", {1.0, 1.0, 1.5, 1.2, 1.0}},
                                 {"DYNAMIC_CAM", {true, true, false, false, true}},
                                 {"ENEMIES_MAX_Q", {1, 0, 1, 1, 1}},
                                 {"CHANCE_TO_SPAWN_MORE_ENEMY", {true, false, true, false, true}},
                                 {"EVENT_START_MIN_TIME", {5.0, 5.0, 5.0, 0.0, 5.0}},
                                 {"EVENT_START_MAX_TIME", {50, 50, 50, 0.1, 50.0}},
                                 {"START_GAME_SPEED_MULT", {1.0, 1.0, 1.0, 1.0, 1.0}},
                                 {"INCREASE_SPEED_DELAY", {0, 0, 0, 0, 10}},
                                 {"INCREASE_SPEED_MULT", {0, 0, 0, 0, 1.025}},
                                 {"MAX_GAME_SPEED_MULT", {2.0, 2.0, 2.0, 1.0, 2.5}},
                                 {"MUSIC_START_SPEED_MULT", {1.0, 0.85, 1.0, 1.0, 1.0}},
                                 {"BOMB_POINTS", {20, 0, 20, 10, 20}},
                                 {"ROCKET_POINTS", {25, 0, 25, 15, 25}},
                                 {"DELETE_ENEMIES_DURING_LASER", {false, true, false, false, false}},
                                 {"DELETE_ENEMIES_DURING_INVASION", {true, true, true, false, true}},
                                 {"DELETE_ENEMIES_DURING_RUSH", {true, true, true, false, true}},
                                 {"UNDERPANTS_MAX_Q", {5, 5, 3, 2, 5}},
                                 {"CHARGED_UNDERPANTS_PROB", {1, 1, 100, 10, 1}},
                                 {"CHARGED_UNDERPANTS_POINTS", {7, 7, 3, 7, 7}},
                                 {"LASER_POINTS", {45, 45, 20, 25, 45}},
                                 {"INVASION_POINTS", {50, 50, 25, 35, 50}},
                                 {"RUSH_POINTS", {50, 50, 25, 35, 50}},
                                 {"LASER_TIME_MULT", {1, 1, 0.7, 0.45, 1}},
                                 {"INVASION_TIME_MULT", {1, 1, 0.8, 0.8, 1}},
                                 {"INVASION_BOMB_SPAWN_TIME_MULT", {1, 1, 0.7, 0.55, 1}},
                                 {"INVASION_BOMB_SPEED_MULT", {1, 1, 1.25, 0.95, 1}},
                                 {"INVASION_BOMB_Q", {4, 1, 4, 6, 4}},
                                 {"RUSH_ROCKET_SPEED_MULT", {1, 1, 1.45, 1.25, 1}},
                                 {"RUSH_ROCKET_SPAWN_DELAY_MULT", {1, 1, 1, 1.0, 1}},
                                 {"RUSH_ROCKET_Q", {10, 1, 8, 12, 10}},
                                 {"RUSH_ROCKET_PER_SPAWN", {1, 1, 1, 2, 1}},
                                 {"SHOULD_BOMBS_SPAWN", {L, false, true, true, true}},
                                 {"SHOULD_ROCKETS_SPAWN", {L, false, true, true, true}},
                                 {"SHOULD_LASER_ATTACK_SPAWN", {L, false, true, true, true}},
                                 {"SHOULD_BOMB_INVASION_SPAWN", {L, false, true, true, true}},
                                 {"SHOULD_ROCKET_RUSH_SPAWN", {L, false, true, true, true}},
                                 {"SHOULD_VAN_SPAWN", {L, false, false, false, false}},
                                 {"PLAYER_LIVETIME", {L, 3.0, 3.0, 100.0, 2.7}},
                                 {"UNDERPANTS_SPEED_MULT", {L, 1.2, 1.6, 2.0, 1.6}},
                                 {"CHARGED_UNDERPANTS_SPEED_MULT", {L, 1.0, 1.8, 1.5, 1.4}},
                                 {"EVENTS_DELAY_TIME", {L, 0.25, 0.25, 0.25, 0.25}},
                                 {"BOMB_MAX_SPAWN_TIME", {L, 0.1, 31, 6.0, 31}},
                                 {"BONUSES_MAX_SPAWN_TIME", {L, 50, 31, 25, 31}},
                                 {"SHOULD_SHIELDS_SPAWN", {L, false, true, true, true}},
                             });
}

Difficulty::Difficulty()
    : engine::Node("D"), DIFFICULTY_LIST(make_difficulty_list()), GAME_MODES(make_game_modes()) {
    // Registration comes after both tables are built, so D() cannot hand out an object with
    // unfinished tables.
    instances().push_back(this);
}

// Removing only this pointer keeps the others in creation order, so the newest remaining one
// answers D() next.
Difficulty::~Difficulty() {
    auto& list = instances();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Difficulty::set_difficulty() {
    GlobalState& g = G();
    // Row "0" serves as the list of keys to apply, so a key present only in other level rows would
    // not be copied.
    const Json& keys = DIFFICULTY_LIST["0"];
    auto level = DIFFICULTY_LIST.find(std::to_string(g.CURRENT_LEVEL));
    // An unknown level is logged but the mode is still applied. In STORY the thirteen level keys
    // then keep whatever values they had before.
    if (level == DIFFICULTY_LIST.end()) {
        engine::log_line("set_difficulty: no row for level " + std::to_string(g.CURRENT_LEVEL));
    } else {
        for (const auto& entry : keys.items()) {
            auto value = level->find(entry.key());
            if (value != level->end()) g.set(entry.key(), *value);
        }
    }
    auto mode = GAME_MODES.find(g.GAME_MODE);
    if (mode == GAME_MODES.end()) {
        engine::log_line("set_difficulty: no row for the game mode \"" + g.GAME_MODE + "\"");
        return;
    }
    // Must stay after the level loop, since the later write decides the shared keys.
    for (const auto& entry : mode->items()) g.set(entry.key(), entry.value());
}

Difficulty& D() {
    auto& list = instances();
    if (list.empty()) {
        engine::log_once("D was used before it was created; a detached table stands in");
        static std::unique_ptr<Difficulty> fallback = std::make_unique<Difficulty>();
        if (list.empty()) return *fallback;
    }
    return *list.back();
}

}  // namespace quorvel
