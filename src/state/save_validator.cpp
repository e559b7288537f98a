#include "state/save_validator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "state/settings_ranges.hpp"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

enum class Kind {
    Flag,     // true or false
    Switch,   // a flag held as the number 1 or 0
    Integer,  // a whole number in [lo, hi], or `extra`
    Real,     // a finite number in [lo, hi]
    Setting,  // a finite number held to [lo, hi] as the settings panels hold it (whole when `whole`)
    Text,     // any text
    Choice,   // one of `allowed`
    ItemKey,  // a key of the catalogue named by `catalogue`
    List,     // any list
    Names,    // a list of texts without repeats, each one of `allowed` when that is not empty
    Name,     // a player's name: printable text of at most `hi` characters
    Board,    // the cached top list: at most `hi` rows of a name, a score and an id
    Skip,     // checked elsewhere (catalogues) or never read (keys without a field)
};

constexpr double k_int_max = std::numeric_limits<int>::max();
constexpr double k_none = std::numeric_limits<double>::quiet_NaN();

struct Rule {
    std::string_view key;
    Kind kind;
    double lo = 0;
    double hi = 0;
    double extra = k_none;  // one more whole number allowed outside [lo, hi] (-1 for "none yet")
    std::vector<std::string_view> allowed = {};
    const char* catalogue = nullptr;
    bool whole_number = false;
};

Rule flag(std::string_view key) {
    return {key, Kind::Flag};
}
Rule whole(std::string_view key, double lo, double hi, double extra = k_none) {
    return {key, Kind::Integer, lo, hi, extra};
}
Rule count(std::string_view key) {
    return whole(key, 0, k_int_max);
}
Rule real(std::string_view key, double lo, double hi) {
    return {key, Kind::Real, lo, hi};
}
// A setting the panels edit: a value beyond its range is held at the nearest end, as a slider would.
Rule setting(std::string_view key, double lo, double hi, bool whole_number = false) {
    Rule r{key, Kind::Setting, lo, hi};
    r.whole_number = whole_number;
    return r;
}
Rule of_kind(std::string_view key, Kind kind) {
    return {key, kind};
}
Rule choice(std::string_view key, std::vector<std::string_view> allowed) {
    return {key, Kind::Choice, 0, 0, k_none, std::move(allowed)};
}
Rule item_key(std::string_view key, const char* catalogue) {
    return {key, Kind::ItemKey, 0, 0, k_none, {}, catalogue};
}
Rule names(std::string_view key, std::vector<std::string_view> allowed = {}) {
    return {key, Kind::Names, 0, 0, k_none, std::move(allowed)};
}

// The nickname field takes 20 characters; the board's top list is ten rows.
constexpr double k_name_length = 20;
constexpr double k_board_rows = 10;
// The lore notes' keys.
const std::vector<std::string_view> k_note_keys = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// The sets of the schema's keys. A key added to the schema without a line here is checked by the kind
// of its default value alone.
const Rule k_rules[] = {
    names("OPENED_GAMEMODES", {"CHILL", "GOLDEN", "EVENTS"}),
    flag("WAS_GAMEMODE_TIP_SHOWED"),
    flag("WAS_POS_FOUND"),
    whole("LAST_POS", 0, k_int_max, -1),
    whole("UNIQ_ID", 10, 99, -1),
    {"PLAYER_NAME", Kind::Name, 0, k_name_length},
    whole("LAST_SCORE", 0, k_int_max, -1),
    of_kind("LAST_SCORE_ID", Kind::Text),
    {"CACHED_SCOREBOARD", Kind::Board, 0, k_board_rows},
    flag("WAS_SAVE_FILE_ENCRYPTED"),
    flag("WAS_GRAPHICS_SET"),
    count("TOTAL_SCORE"),
    // The joystick's place in the drawn frame's units; -100 means not placed.
    real("JOYSTICK_ALIGN_X", -100, 10000),
    real("JOYSTICK_ALIGN_Y", -100, 10000),
    setting("JOYSTICK_SCALE", SettingsRanges::k_joystick_scale_min, SettingsRanges::k_joystick_scale_max),
    of_kind("CURRENT_MISSION", Kind::Text),
    count("HIGH_SCORE"),
    whole("X2_LEVEL", 0, 5),
    whole("SHIELD_LEVEL", 0, 5),
    whole("MAGNET_LEVEL", 0, 5),
    whole("START_X2_QUANTITY", 0, 100),
    whole("START_SHIELD_QUANTITY", 0, 100),
    whole("START_MAGNET_QUANTITY", 0, 100),
    of_kind("MAGNET_PASSIVE_PULLING", Kind::Skip),
    real("MAGNET_ACTIVE_PULLING", -1e6, 1e6),
    real("X2_TIMER", 0.1, 600),
    real("MAGNET_TIMER", 0.1, 600),
    real("SHIELD_TIMER", 0.1, 600),
    count("CASH"),
    choice("CURRENT_SHOP", {"Cosmetic", "Bonuses"}),
    setting("MUSIC_VOLUME", SettingsRanges::k_volume_min, SettingsRanges::k_volume_max),
    setting("EFFECTS_VOLUME", SettingsRanges::k_volume_min, SettingsRanges::k_volume_max),
    flag("JOYSTICK_SPEED_CONTROL"),
    of_kind("LAST_GAME_VERSION", Kind::Text),
    of_kind("PLAYER_SKINS_DICT", Kind::Skip),
    of_kind("PLAYER_MODS_DICT", Kind::Skip),
    of_kind("PLAYER_HATS_DICT", Kind::Skip),
    item_key("CHOOSEN_MOD", "PLAYER_MODS_DICT"),
    item_key("CHOOSEN_HAT", "PLAYER_HATS_DICT"),
    item_key("CHOOSEN_SKIN", "PLAYER_SKINS_DICT"),
    of_kind("IS_MUSIC_ENABLED", Kind::Switch),
    of_kind("IS_EFFECTS_ENABLED", Kind::Switch),
    of_kind("LOW_PERFOMANCE_MODE_ENABLED", Kind::Skip),
    count("TOTAL_UNDERPANTS"),
    of_kind("TOTAL_BONUSES", Kind::Skip),
    count("TOTAL_X2"),
    count("TOTAL_SHIELDS"),
    count("TOTAL_MAGNETS"),
    count("TOTAL_BOMBS"),
    count("TOTAL_ROCKETS"),
    count("TOTAL_INVASIONS"),
    count("TOTAL_RUSHES"),
    count("TOTAL_LASERS"),
    count("TOTAL_VANS"),
    count("TOTAL_DEATHS"),
    count("TOTAL_GAMES"),
    count("TOTAL_FLEX_EFFECTS"),
    count("TOTAL_USED_MAGNETS"),
    count("TOTAL_USED_SHIELDS"),
    choice("LANGUAGE", {"en", "ru"}),
    flag("DID_ROCKET_APPEARS"),
    flag("DID_BOMB_APPEARS"),
    flag("WAS_FLEX_EFFECT_ACHIEVED"),
    names("NOTES_ORDER", k_note_keys),
    flag("FIRST_GAME_PLAYED"),
    flag("NOT_FIRST_START"),
    flag("WAS_VAN_DEFEATED"),
    flag("WAS_LANGUAGE_SELECTED"),
    flag("WAS_VAN_FIRST_DIALOG_SHOWED"),
    flag("WAS_VAN_SECOND_DIALOG_SHOWED"),
    names("SHOWEN_NOTES", k_note_keys),
    flag("WAS_TRAINING_SHOWED"),
    // Unix seconds; the field is 64-bit, but no advert was watched before 1970 or after 2^53.
    whole("LAST_AD_TIME", 0, 9007199254740992.0),
    whole("WATCHED_ADS_Q", 0, 1000),
    flag("X2_ON_START"),
    flag("JOYSTICK_AUTO_POS"),
    setting("UI_OFFSET", 0, SettingsRanges::k_ui_offset_count - 1, true),
    count("LAST_TIME_RATE_SHOWED"),
    flag("SHOULD_RATE_SHOW"),
    flag("WAS_UPSCALE_PRESSED"),
    setting("GRAPHICS_LEVEL", SettingsRanges::k_graphics_min, SettingsRanges::k_graphics_max, true),
    of_kind("MISSIONS_LIST", Kind::Skip),
};

const Rule* rule_for(std::string_view key) {
    for (const Rule& r : k_rules)
        if (r.key == key) return &r;
    return nullptr;
}

Rule rule_from_default(std::string_view key, const Json& def) {
    if (def.is_boolean()) return flag(key);
    if (def.is_number_integer()) return whole(key, -k_int_max - 1, k_int_max);
    if (def.is_number())
        return real(key, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    if (def.is_string()) return of_kind(key, Kind::Text);
    if (def.is_array()) return of_kind(key, Kind::List);
    return of_kind(key, Kind::Skip);
}

// A number written as text ("500", " 2.5 "); nothing for other text or a number that is not finite.
std::optional<double> number_in_text(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// What a value says as a number, if anything; `converted` tells a text or a flag apart from a number.
std::optional<double> as_number(const Json& v, bool& converted) {
    converted = false;
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) {
        converted = true;
        return number_in_text(v.get<std::string>());
    }
    return std::nullopt;
}

std::optional<bool> as_flag(const Json& v, bool& converted) {
    converted = false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (!v.is_string()) return std::nullopt;
    converted = true;
    const std::string text = v.get<std::string>();
    if (text == "true") return true;
    if (text == "false") return false;
    if (auto n = number_in_text(text)) return *n != 0.0;
    return std::nullopt;
}

bool in_list(const std::vector<std::string_view>& allowed, const std::string& text) {
    for (std::string_view a : allowed)
        if (text == a) return true;
    return false;
}

// A name as a row of the board may show it: control characters (a line break, an escape, the C1 set) and
// broken UTF-8 dropped, at most `limit` characters.
std::string printable_name(const std::string& text, std::size_t limit) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size() && chars < limit;) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80           ? 1
                                : (c >> 5) == 0x6  ? 2
                                : (c >> 4) == 0xE  ? 3
                                : (c >> 3) == 0x1E ? 4
                                                   : 0;
        bool whole = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            ++i;
            continue;
        }
        const bool control =
            c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!control) {
            out.append(text, i, len);
            ++chars;
        }
        i += len;
    }
    return out;
}

std::optional<Json> board_row(const Json& row) {
    if (!row.is_object()) return std::nullopt;
    auto name = row.find("player_name");
    auto score = row.find("score");
    auto id = row.find("score_id");
    if (name == row.end() || !name->is_string() || score == row.end() || !score->is_number() ||
        id == row.end() || !id->is_string())
        return std::nullopt;
    const double points = score->get<double>();
    if (!std::isfinite(points) || points < 0 || points > k_int_max) return std::nullopt;
    return Json{
        {"player_name", printable_name(name->get<std::string>(), static_cast<std::size_t>(k_name_length))},
        {"score", static_cast<std::int64_t>(points)},
        {"score_id", id->get<std::string>().substr(0, 64)}};
}

// The value inside its set, or nothing when it cannot be brought there. `converted` is set when the
// value had to change kind (text to number and the like), which is worth a log line.
std::optional<Json> corrected(const Rule& rule, const Json& value, const Json& defaults, bool& converted) {
    converted = false;
    switch (rule.kind) {
        case Kind::Flag: {
            auto f = as_flag(value, converted);
            return f ? std::optional<Json>(*f) : std::nullopt;
        }
        case Kind::Switch: {
            auto f = as_flag(value, converted);
            return f ? std::optional<Json>(*f ? 1 : 0) : std::nullopt;
        }
        case Kind::Integer: {
            auto n = as_number(value, converted);
            if (!n) return std::nullopt;
            const double v = std::trunc(*n);
            if (v == rule.extra) return Json(static_cast<std::int64_t>(v));
            if (v < rule.lo || v > rule.hi) return std::nullopt;
            return Json(static_cast<std::int64_t>(v));
        }
        case Kind::Real: {
            auto n = as_number(value, converted);
            if (!n || *n < rule.lo || *n > rule.hi) return std::nullopt;
            return converted ? Json(*n) : value;
        }
        case Kind::Setting: {
            auto n = as_number(value, converted);
            if (!n) return std::nullopt;
            double v = std::clamp(rule.whole_number ? std::trunc(*n) : *n, rule.lo, rule.hi);
            if (v != (rule.whole_number ? std::trunc(*n) : *n)) converted = true;
            if (rule.whole_number) return Json(static_cast<std::int64_t>(v));
            return converted ? Json(v) : value;
        }
        case Kind::Text:
            return value.is_string() ? std::optional<Json>(value) : std::nullopt;
        case Kind::Choice:
            return value.is_string() && in_list(rule.allowed, value.get<std::string>())
                       ? std::optional<Json>(value)
                       : std::nullopt;
        case Kind::ItemKey: {
            // Only the build's own items: a key that the file alone has draws nothing.
            auto cat = defaults.find(rule.catalogue);
            if (!value.is_string() || cat == defaults.end() || !cat->is_object()) return std::nullopt;
            return cat->contains(value.get<std::string>()) ? std::optional<Json>(value) : std::nullopt;
        }
        case Kind::List:
            if (value.is_null()) return Json::array();
            return value.is_array() ? std::optional<Json>(value) : std::nullopt;
        case Kind::Names: {
            if (value.is_null()) return Json::array();
            if (!value.is_array()) return std::nullopt;
            Json kept = Json::array();
            std::set<std::string> seen;
            for (const auto& e : value) {
                const bool ok =
                    e.is_string() && (rule.allowed.empty() || in_list(rule.allowed, e.get<std::string>()));
                if (ok && seen.insert(e.get<std::string>()).second) kept.push_back(e);
            }
            // Dropping strays is a correction; the names that belong stay in their order.
            converted = kept.size() != value.size();
            return kept;
        }
        case Kind::Name: {
            if (!value.is_string()) return std::nullopt;
            Json kept = printable_name(value.get<std::string>(), static_cast<std::size_t>(rule.hi));
            converted = kept != value;
            return kept;
        }
        case Kind::Board: {
            if (value.is_null()) return Json::array();
            if (!value.is_array()) return std::nullopt;
            Json kept = Json::array();
            for (const auto& row : value) {
                if (kept.size() >= static_cast<std::size_t>(rule.hi)) break;
                if (auto good = board_row(row)) kept.push_back(std::move(*good));
            }
            converted = kept != value;
            return kept;
        }
        case Kind::Skip:
            return value;
    }
    return value;
}

std::string shown(const Json& v) {
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t k_shown = 60;
    if (text.size() > k_shown) text = text.substr(0, k_shown) + "...";
    return text;
}

}  // namespace

int SaveValidator::check(Json& save, const Json& defaults) {
    if (!save.is_object()) return 0;
    int fixed = 0;
    for (const auto& entry : defaults.items()) {
        auto it = save.find(entry.key());
        if (it == save.end()) continue;
        const Rule* known = rule_for(entry.key());
        const Rule rule = known ? *known : rule_from_default(entry.key(), entry.value());
        if (rule.kind == Kind::Skip) continue;
        bool converted = false;
        std::optional<Json> good = corrected(rule, *it, defaults, converted);
        if (!good) {
            engine::log_line("Save value " + entry.key() + " = " + shown(*it) +
                             " is outside its set; the default " + shown(entry.value()) + " is used");
            *it = rule.kind == Kind::List || rule.kind == Kind::Names || rule.kind == Kind::Board
                      ? (entry.value().is_null() ? Json::array() : entry.value())
                      : entry.value();
            ++fixed;
        } else if (converted) {
            engine::log_line("Save value " + entry.key() + " = " + shown(*it) + " was converted to " +
                             shown(*good));
            *it = std::move(*good);
            ++fixed;
        } else {
            *it = std::move(*good);
        }
    }
    return fixed;
}

}  // namespace quorvel
