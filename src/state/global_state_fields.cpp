// The by-name side of G: one table from each field's name to its getter and its converting setter.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "state/global_state.hpp"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// --- values out ---
Json out(int v) {
    return v;
}
Json out(std::int64_t v) {
    return v;
}
Json out(double v) {
    return v;
}
Json out(bool v) {
    return v;
}
Json out(const std::string& v) {
    return v;
}
Json out(const Json& v) {
    return v;
}
// The floats are widened to double, so a 0.1f component reads back as about 0.10000000149 rather
// than 0.1. The result is the two-element array form that the matching setter accepts.
Json out(engine::Vec2 v) {
    return Json::array({static_cast<double>(v.x), static_cast<double>(v.y)});
}
Json out(const std::array<double, 3>& v) {
    return Json::array({v[0], v[1], v[2]});
}

// --- values in, with the game's conversions; a value that does not convert leaves the field alone ---
template <class Int>
void in_integer(const Json& j, Int& field) {
    // For a 64-bit Int, hi becomes 9223372036854775808.0, one above the real maximum, because a
    // double cannot hold 2^63 - 1. The lower bound is a power of two and converts exactly for both
    // field types.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (j.is_boolean()) {
        field = j.get<bool>() ? 1 : 0;
    } else if (j.is_number_integer() && !j.is_number_unsigned()) {
        // is_number_integer is also true for unsigned values, hence the extra test above. The
        // clamp compares in 64 bits before narrowing, so -3000000000 sent to a 32-bit int gives
        // -2147483648 instead of wrapping.
        std::int64_t v = j.get<std::int64_t>();
        field = static_cast<Int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
    } else if (j.is_number_unsigned()) {
        // Non-negative integers parsed from JSON text arrive here, since the library stores them
        // as unsigned. The comparison stays in uint64, because reading a value above 2^63 - 1 as
        // signed first would turn it negative and miss the upper clamp.
        std::uint64_t v = j.get<std::uint64_t>();
        field = v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())
                    ? std::numeric_limits<Int>::max()
                    : static_cast<Int>(v);
    } else if (j.is_number_float()) {
        // Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives -2. Infinities pass through
        // it unchanged and end at the clamps below.
        double v = std::trunc(j.get<double>());
        // NaN compares false with both bounds and would reach the final cast, which is undefined
        // for it, so the field keeps its old value.
        if (std::isnan(v)) return;
        // The float bounds of a 64-bit integer round up past it, so the top is clamped separately.
        if (v >= hi)
            field = std::numeric_limits<Int>::max();
        else if (v <= lo)
            field = std::numeric_limits<Int>::min();
        else
            field = static_cast<Int>(v);
    }
}
void in(const Json& j, int& field) {
    in_integer(j, field);
}
void in(const Json& j, std::int64_t& field) {
    in_integer(j, field);
}

void in(const Json& j, double& field) {
    // Integers are accepted and widened, so 3 gives 3.0. Strings, null, arrays and objects match
    // neither branch and change nothing.
    if (j.is_boolean())
        field = j.get<bool>() ? 1.0 : 0.0;
    else if (j.is_number())
        field = j.get<double>();
}

void in(const Json& j, bool& field) {
    // Floats are compared with zero as doubles, before the integer branch, because converting 0.5
    // to an integer first would give 0 and therefore false. Any nonzero number counts as true.
    if (j.is_boolean())
        field = j.get<bool>();
    else if (j.is_number_float())
        field = j.get<double>() != 0.0;
    else if (j.is_number())
        field = j.get<std::int64_t>() != 0;
}

void in(const Json& j, std::string& field) {
    // Numbers and booleans are not turned into text; they leave the string as it was.
    if (j.is_string()) field = j.get<std::string>();
}

void in(const Json& j, engine::Vec2& field) {
    // Both components are checked before the assignment, so the vector is replaced whole or not at
    // all. [1, "a"] changes nothing, and so does an array of three numbers.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        field = {j[0].get<float>(), j[1].get<float>()};
    } else if (j.is_object()) {
        // The object form is accepted on input only, as the getter writes an array. Keys other
        // than x and y are ignored, and a missing one of the two leaves the field alone.
        auto x = j.find("x"), y = j.find("y");
        if (x != j.end() && y != j.end() && x->is_number() && y->is_number())
            field = {x->get<float>(), y->get<float>()};
    }
}

void in(const Json& j, std::array<double, 3>& field) {
    if (!j.is_array() || j.size() != 3) return;
    // The whole array is checked before the first write, so [1, "a", 3] cannot leave a new first
    // value beside two old ones.
    for (const auto& c : j)
        if (!c.is_number()) return;
    for (std::size_t i = 0; i < 3; ++i) field[i] = j[i].get<double>();
}

// Lists take lists; null (a list never filled) becomes the empty list.
void in_list(const Json& j, Json& field) {
    // Only the outer type is tested; the elements are copied as they come. The new list replaces
    // the old one and is not merged with it.
    if (j.is_array())
        field = j;
    else if (j.is_null())
        field = Json::array();
}

void in_map(const Json& j, Json& field) {
    // Unlike a list, a map is left alone by null. An object replaces the stored one whole, so keys
    // missing from the new value are gone afterwards.
    if (j.is_object()) field = j;
}

// One row of the table. Plain function pointers let fields of different types share one array,
// with the type handling hidden inside each pair of functions.
struct Field {
    // Views a string literal made by the macros below, so it stays valid for the whole run and can
    // also serve as a key in the lookup index.
    std::string_view name;
    Json (*get)(const GlobalState&);
    // GlobalState::set tests this for null before calling it.
    void (*set)(GlobalState&, const Json&);  // null for constants
};

// The member pointer is a template argument, so each field gets its own function with the plain
// signature that Field needs. The member's type then picks the overload of out.
template <auto M>
Json get_member(const GlobalState& g) {
    return out(g.*M);
}
// The overloads of in take the field by non-const reference, which rules out implicit conversion.
// A Json member therefore does not compile here and has to go through set_list or set_map.
template <auto M>
void set_member(GlobalState& g, const Json& j) {
    in(j, g.*M);
}
template <auto M>
void set_list(GlobalState& g, const Json& j) {
    in_list(j, g.*M);
}
template <auto M>
void set_map(GlobalState& g, const Json& j) {
    in_map(j, g.*M);
}

// The member's spelling becomes its lookup name, so renaming a member in GlobalState also changes
// the string that callers must pass.
#define QV_FIELD(name)                                                              \
    Field {                                                                         \
#name, &get_member < &GlobalState::name>, &set_member < &GlobalState::name> \
    }
// Reads like QV_FIELD but writes through in_list. It is meant for Json members that hold an array.
#define QV_LIST(name)                                                             \
    Field {                                                                       \
#name, &get_member < &GlobalState::name>, &set_list < &GlobalState::name> \
    }
// For Json members that hold an object; only the setter differs from the other two.
#define QV_MAP(name)                                                             \
    Field {                                                                      \
#name, &get_member < &GlobalState::name>, &set_map < &GlobalState::name> \
    }
// The expression runs inside a lambda whose parameter is named g, so an entry can read the
// instance, as g.SAVE_PATH does. Entries that don't use g are the reason for maybe_unused. The
// lambda captures nothing, which is what lets it convert to a function pointer.
#define QV_CONST(name, expr)                                                               \
    Field {                                                                                \
#name, []([[maybe_unused]] const GlobalState& g) -> Json { return expr; }, nullptr \
    }

Json levels_by_points() {
    // Starting from an explicit array makes an empty source come out as [] instead of null.
    Json list = Json::array();
    for (int v : GlobalState::LEVELS_BY_POINTS) list.push_back(v);
    return list;
}

// A member is reachable by name only if it has a row here. Row order matters too, because
// named_fields walks the table from top to bottom and its result keeps that order. To add a field,
// pick the macro by how its value must be written: QV_FIELD for typed members, QV_LIST or QV_MAP
// for Json ones.
const Field k_fields[] = {
    QV_CONST(LEADERBOARD, GlobalState::LEADERBOARD),
    QV_CONST(CASH_REWARD, GlobalState::CASH_REWARD),
    QV_CONST(XP_REWARD, GlobalState::XP_REWARD),
    QV_CONST(SAVE_PATH, g.SAVE_PATH),
    QV_CONST(LEVELS_BY_POINTS, levels_by_points()),
    QV_CONST(GAMEMODES_BY_POINTS, g.GAMEMODES_BY_POINTS),
    QV_FIELD(CURRENT_LEVEL),
    QV_FIELD(PREV_LEVEL_POINTS),
    QV_FIELD(NEXT_LEVEL_POINTS),

    QV_LIST(OPENED_GAMEMODES),
    QV_FIELD(WAS_GAMEMODE_TIP_SHOWED),
    QV_FIELD(WAS_POS_FOUND),
    QV_FIELD(LAST_POS),
    QV_FIELD(UNIQ_ID),
    QV_FIELD(PLAYER_NAME),
    QV_FIELD(LAST_SCORE),
    QV_FIELD(LAST_SCORE_ID),
    QV_LIST(CACHED_SCOREBOARD),
    QV_FIELD(WAS_SAVE_FILE_ENCRYPTED),
    QV_FIELD(WAS_GRAPHICS_SET),
    QV_FIELD(TOTAL_SCORE),
    QV_FIELD(JOYSTICK_ALIGN_X),
    QV_FIELD(JOYSTICK_ALIGN_Y),
    QV_FIELD(JOYSTICK_SCALE),
    QV_FIELD(CURRENT_MISSION),
    QV_FIELD(HIGH_SCORE),
    QV_FIELD(X2_LEVEL),
    QV_FIELD(SHIELD_LEVEL),
    QV_FIELD(MAGNET_LEVEL),
    QV_FIELD(START_X2_QUANTITY),
    QV_FIELD(START_SHIELD_QUANTITY),
    QV_FIELD(START_MAGNET_QUANTITY),
    QV_FIELD(MAGNET_ACTIVE_PULLING),
    QV_FIELD(X2_TIMER),
    QV_FIELD(MAGNET_TIMER),
    QV_FIELD(SHIELD_TIMER),
    QV_FIELD(CASH),
    QV_FIELD(CURRENT_SHOP),
    QV_FIELD(MUSIC_VOLUME),
    QV_FIELD(EFFECTS_VOLUME),
    QV_FIELD(JOYSTICK_SPEED_CONTROL),
    QV_FIELD(LAST_GAME_VERSION),
    QV_MAP(PLAYER_SKINS_DICT),
    QV_MAP(PLAYER_MODS_DICT),
    QV_MAP(PLAYER_HATS_DICT),
    QV_FIELD(CHOOSEN_MOD),
    QV_FIELD(CHOOSEN_HAT),
    QV_FIELD(CHOOSEN_SKIN),
    QV_FIELD(IS_MUSIC_ENABLED),
    QV_FIELD(IS_EFFECTS_ENABLED),
    QV_FIELD(TOTAL_UNDERPANTS),
    QV_FIELD(TOTAL_X2),
    QV_FIELD(TOTAL_SHIELDS),
    QV_FIELD(TOTAL_MAGNETS),
    QV_FIELD(TOTAL_BOMBS),
    QV_FIELD(TOTAL_ROCKETS),
    QV_FIELD(TOTAL_INVASIONS),
    QV_FIELD(TOTAL_RUSHES),
    QV_FIELD(TOTAL_LASERS),
    QV_FIELD(TOTAL_VANS),
    QV_FIELD(TOTAL_DEATHS),
    QV_FIELD(TOTAL_GAMES),
    QV_FIELD(TOTAL_FLEX_EFFECTS),
    QV_FIELD(TOTAL_USED_MAGNETS),
    QV_FIELD(TOTAL_USED_SHIELDS),
    QV_FIELD(LANGUAGE),
    QV_FIELD(DID_ROCKET_APPEARS),
    QV_FIELD(DID_BOMB_APPEARS),
    QV_FIELD(WAS_FLEX_EFFECT_ACHIEVED),
    QV_LIST(NOTES_ORDER),
    QV_FIELD(FIRST_GAME_PLAYED),
    QV_FIELD(NOT_FIRST_START),
    QV_FIELD(WAS_VAN_DEFEATED),
    QV_FIELD(WAS_LANGUAGE_SELECTED),
    QV_FIELD(WAS_VAN_FIRST_DIALOG_SHOWED),
    QV_FIELD(WAS_VAN_SECOND_DIALOG_SHOWED),
    QV_LIST(SHOWEN_NOTES),
    QV_FIELD(WAS_TRAINING_SHOWED),
    QV_FIELD(LAST_AD_TIME),
    QV_FIELD(WATCHED_ADS_Q),
    QV_FIELD(X2_ON_START),
    QV_FIELD(JOYSTICK_AUTO_POS),
    QV_FIELD(UI_OFFSET),
    QV_FIELD(LAST_TIME_RATE_SHOWED),
    QV_FIELD(SHOULD_RATE_SHOW),
    QV_FIELD(WAS_UPSCALE_PRESSED),
    QV_FIELD(GRAPHICS_LEVEL),
    QV_MAP(MISSIONS_LIST),
    QV_FIELD(REDUCE_FLASHING),
    QV_FIELD(MUTE_ON_FOCUS_LOSS),
    QV_FIELD(FULLSCREEN),

    QV_FIELD(DEATHS_QUANTITY),
    QV_LIST(PREV_EVENTS_LIST),
    QV_FIELD(GAME_MODE),
    QV_FIELD(GAME_START),
    QV_FIELD(NEW_GAME_ANIM_SHOWING),
    QV_FIELD(IS_LOGS_PANEL_VISIBLE),
    QV_LIST(SHOWN_TIPS),
    QV_FIELD(CHARGED_UNDERPANTS_LOADING),
    QV_FIELD(LOW_PERFOMANCE_MOD_ENABLED),
    QV_FIELD(ACH_INVASION_WITHOUT_SHIELD),
    QV_FIELD(ACH_RUSH_WITHOUT_SHIELD),
    QV_FIELD(ACH_LASER_WITHOUT_SHIELD),
    QV_FIELD(ACH_BOSS_WITHOUT_SHIELD),
    QV_FIELD(ACH_4X),
    QV_FIELD(ACH_4X_PLUS_FLEX_EFFECT),
    QV_FIELD(ACH_NICE),

    QV_FIELD(SCREEN_SIZE),
    QV_FIELD(CAM_POS),
    QV_FIELD(CAM_ZOOM),
    QV_FIELD(PLAYER_CORDINATES),
    QV_FIELD(VAN_POS),
    QV_FIELD(LEFT_BORDER_POS_X),
    QV_FIELD(JOYSTICK_OUTPUT),
    QV_FIELD(CAMERA_ZOOM_DECREASED),

    QV_FIELD(BACKGROUND_COLORS),
    QV_FIELD(SHOULD_COLORS_CHANGE),
    QV_FIELD(WHITE_BACKGROUND_VISIBILLITY),
    QV_FIELD(FLEX_EFFECT_COLORED_WHITE),

    QV_FIELD(IS_GAME_STARTED),
    QV_FIELD(IS_PLAYER_DEAD),
    QV_FIELD(IS_GAME_PAUSED),
    QV_FIELD(CURRENT_SCORE),
    QV_FIELD(SCORE_MULTIPLIER),
    QV_FIELD(UNDERPANTS_QUANTITY),
    QV_FIELD(BONUSES_QUANTITY),
    QV_FIELD(BOMBS_QUANTITY),
    QV_FIELD(ROCKETS_QUANTITY),
    QV_FIELD(BOMB_INVASION_STARTED),
    QV_FIELD(ROCKET_RUSH_STARTED),
    QV_FIELD(LASER_DIVISION_STARTED),
    QV_FIELD(FLEX_EFFECT_STARTED),
    QV_FIELD(VAN_FIGHT_STARTED),
    QV_FIELD(VAN_DIALOG_STARTED),
    QV_FIELD(GAME_SPEED_MULT),
    QV_FIELD(GAME_FLEX_EFFECT_QUANTITY),
    QV_FIELD(GAME_SHIELDS_USED),
    QV_FIELD(GAME_MAGNETS_USED),

    QV_FIELD(SHOULD_BOMBS_SPAWN),
    QV_FIELD(SHOULD_ROCKETS_SPAWN),
    QV_FIELD(SHOULD_LASER_ATTACK_SPAWN),
    QV_FIELD(SHOULD_BOMB_INVASION_SPAWN),
    QV_FIELD(SHOULD_ROCKET_RUSH_SPAWN),
    QV_FIELD(SHOULD_VAN_SPAWN),
    QV_FIELD(SHOULD_SHIELDS_SPAWN),
    QV_FIELD(CHANCE_TO_SPAWN_MORE_ENEMY),
    QV_FIELD(DYNAMIC_CAM),
    QV_FIELD(DELETE_ENEMIES_DURING_LASER),
    QV_FIELD(DELETE_ENEMIES_DURING_INVASION),
    QV_FIELD(DELETE_ENEMIES_DURING_RUSH),
    QV_FIELD(PLAYER_LIVETIME),
    QV_FIELD(UNDERPANTS_SPEED_MULT),
    QV_FIELD(CHARGED_UNDERPANTS_SPEED_MULT),
    QV_FIELD(PLAYER_SPEED_MULT),
    QV_FIELD(EVENT_START_MIN_TIME),
    QV_FIELD(EVENT_START_MAX_TIME),
    QV_FIELD(START_GAME_SPEED_MULT),
    QV_FIELD(INCREASE_SPEED_DELAY),
    QV_FIELD(INCREASE_SPEED_MULT),
    QV_FIELD(MAX_GAME_SPEED_MULT),
    QV_FIELD(MUSIC_START_SPEED_MULT),
    QV_FIELD(CHARGED_UNDERPANTS_PROB),
    QV_FIELD(LASER_TIME_MULT),
    QV_FIELD(INVASION_TIME_MULT),
    QV_FIELD(INVASION_BOMB_SPAWN_TIME_MULT),
    QV_FIELD(INVASION_BOMB_SPEED_MULT),
    QV_FIELD(RUSH_ROCKET_SPEED_MULT),
    QV_FIELD(RUSH_ROCKET_SPAWN_DELAY_MULT),
    QV_FIELD(EVENTS_DELAY_TIME),
    QV_FIELD(BOMB_MAX_SPAWN_TIME),
    QV_FIELD(BONUSES_MAX_SPAWN_TIME),
    QV_FIELD(ENEMIES_MAX_Q),
    QV_FIELD(BOMB_POINTS),
    QV_FIELD(ROCKET_POINTS),
    QV_FIELD(UNDERPANTS_MAX_Q),
    QV_FIELD(CHARGED_UNDERPANTS_POINTS),
    QV_FIELD(LASER_POINTS),
    QV_FIELD(INVASION_BOMB_Q),
    QV_FIELD(INVASION_POINTS),
    QV_FIELD(RUSH_ROCKET_Q),
    QV_FIELD(RUSH_POINTS),
    QV_FIELD(RUSH_ROCKET_PER_SPAWN),
};

#undef QV_FIELD
#undef QV_LIST
#undef QV_MAP
#undef QV_CONST

const Field* find_field(std::string_view name) {
    // Built on the first lookup and reused after that; the language makes this initialization
    // happen once even when threads race to it. The map holds pointers into k_fields, which never
    // moves or changes.
    static const auto index = [] {
        std::unordered_map<std::string_view, const Field*> m;
        // emplace keeps the first entry for a repeated name, so a second row with the same name
        // would not be found.
        for (const Field& f : k_fields) m.emplace(f.name, &f);
        return m;
    }();
    // The match is exact and case-sensitive: "CASH" is found, "cash" is not.
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

}  // namespace

// An unknown name gives a null value. A field that itself holds null looks the same from here, and
// has() tells the two apart.
GlobalState::Json GlobalState::get(std::string_view name) const {
    const Field* f = find_field(name);
    return f ? f->get(*this) : Json();
}

// True means that the name exists and is not a constant, not that the value was taken. Giving a
// string to a numeric field returns true and changes nothing, so a caller that must know has to
// read the field back.
bool GlobalState::set(std::string_view name, const Json& value) {
    const Field* f = find_field(name);
    if (!f || !f->set) return false;
    f->set(*this, value);
    return true;
}

// Constants count as present too, so a true result does not promise that set will work.
bool GlobalState::has(std::string_view name) const {
    return find_field(name) != nullptr;
}

// Builds a full snapshot, constants included, by calling each getter in table order. The values
// are copies, so changing the result does not touch the state.
GlobalState::Json GlobalState::named_fields() const {
    Json all = Json::object();
    for (const Field& f : k_fields) all.emplace(std::string(f.name), f.get(*this));
    return all;
}

}  // namespace quorvel
