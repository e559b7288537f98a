/*
 * Sets up the shared game state, takes it from built-in defaults to a loaded save, and lets the
 * rest of the game find it. Each instance registers itself on construction, and G() answers from
 * that list. ready() runs start_up(), which must load before it computes the level, because the
 * level comes from the saved TOTAL_SCORE. File work is handed to SaveFile.
 */
#include "state/global_state.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "state/save_file.hpp"
#include "state/save_schema.hpp"

namespace quorvel {

namespace {

constexpr const char* k_save_name = "quorvel_saves.json";

// Live instances, newest last; G() answers with the newest.
std::vector<GlobalState*>& instances() {
    static std::vector<GlobalState*> list;
    return list;
}

void set_translation_locale(const std::string& language) {
    engine::Translations::get().set_locale(language);
}

}  // namespace

// save_path is copied, not moved, because path_from_storage_ is initialised last and still tests
// it.
GlobalState::GlobalState(std::string save_path)
    : engine::Node("G"),
      SAVE_PATH(save_path.empty() ? engine::Storage::get().user_path(k_save_name) : save_path),
      DEFAULT_SAVE(SaveSchema::defaults()),
      save_(std::make_unique<SaveFile>(*this, SAVE_PASSWORD)),
      path_from_storage_(save_path.empty()) {
    PLAYER_SKINS_DICT = DEFAULT_SAVE["PLAYER_SKINS_DICT"];
    PLAYER_MODS_DICT = DEFAULT_SAVE["PLAYER_MODS_DICT"];
    PLAYER_HATS_DICT = DEFAULT_SAVE["PLAYER_HATS_DICT"];
    MISSIONS_LIST = DEFAULT_SAVE["MISSIONS_LIST"];
    // Registering comes last, so a constructor that throws leaves no dangling pointer in the list.
    instances().push_back(this);
}

GlobalState::~GlobalState() {
    auto& list = instances();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void GlobalState::ready() {
    start_up();
}

void GlobalState::start_up() {
    // The user data directory may have been chosen after G was made.
    if (path_from_storage_) SAVE_PATH = engine::Storage::get().user_path(k_save_name);
    loading();
    // LANGUAGE is known only after the first load; the second load then runs with that locale set.
    set_translation_locale(LANGUAGE);
    loading();
    set_levels_and_points();
}

void GlobalState::set_levels_and_points() {
    // The last threshold reached wins: a score of 800 passes 0, 250 and 750, giving level 2, with
    // 750 and 1500 as its bounds.
    for (std::size_t i = 0; i < LEVELS_BY_POINTS.size(); ++i)
        if (TOTAL_SCORE >= LEVELS_BY_POINTS[i]) CURRENT_LEVEL = static_cast<int>(i);
    const int last = static_cast<int>(LEVELS_BY_POINTS.size()) - 1;
    if (CURRENT_LEVEL == 0) {
        PREV_LEVEL_POINTS = 0;
        NEXT_LEVEL_POINTS = LEVELS_BY_POINTS[1];
    } else if (CURRENT_LEVEL == last) {
        NEXT_LEVEL_POINTS = -1;
        PREV_LEVEL_POINTS = LEVELS_BY_POINTS[last - 1];
    } else {
        NEXT_LEVEL_POINTS = LEVELS_BY_POINTS[CURRENT_LEVEL + 1];
        PREV_LEVEL_POINTS = LEVELS_BY_POINTS[CURRENT_LEVEL];
    }
}

void GlobalState::gen_new_id() {
    if (PLAYER_NAME == k_reserved_name_1) {
        UNIQ_ID = 64;
    } else if (PLAYER_NAME == k_reserved_name_2) {
        UNIQ_ID = 43;
    } else {
        // A generator of its own, seeded from the clock, so a seeded replay of the game stays intact.
        engine::Random id_rng;
        id_rng.randomize();
        // The remainder is 0 to 89, so the id always has two digits. Only the field changes;
        // keeping it needs a save.
        UNIQ_ID = static_cast<int>(id_rng.randi() % 90) + 10;
    }
}

// Near the top, 2147483000 + 1000 gives 2147483647 instead of turning negative.
int GlobalState::saturated_add(int a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // Both terms fit in 63 bits once b is held to twice the int range, so the sum itself cannot wrap.
    const std::int64_t sum = static_cast<std::int64_t>(a) + std::clamp(b, 2 * lo, 2 * hi);
    return static_cast<int>(std::clamp(sum, lo, hi));
}

void GlobalState::count_one(int& counter) {
    counter = saturated_add(counter, 1);
}

double GlobalState::get_screen_square_diff() const {
    // Full HD gives 1.0, 3840 by 2160 gives 4.0.
    return static_cast<double>(SCREEN_SIZE.x) * static_cast<double>(SCREEN_SIZE.y) / (1920.0 * 1080.0);
}

void GlobalState::loading() {
    save_->loading();
}
void GlobalState::save_file_updating() {
    save_->save_file_updating();
}
void GlobalState::save_all() {
    save_->save_all();
}
void GlobalState::save_specif(std::size_t first, std::size_t until) {
    save_->save_specif(first, until);
}
void GlobalState::reset_all_save() {
    save_->reset_all_save();
}

GlobalState& G() {
    auto& list = instances();
    if (list.empty()) {
        engine::log_once("G was used before it was created; a detached state stands in");
        // The constructor adds the fallback to the list, so later calls find it there, and a G
        // created afterwards is newer and takes over.
        static std::unique_ptr<GlobalState> fallback = std::make_unique<GlobalState>();
        if (list.empty()) return *fallback;
    }
    return *list.back();
}

}  // namespace quorvel
