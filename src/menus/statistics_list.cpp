/*
 * Fills a tree of counter rows whose node names double as keys into the global state. One fixed
 * table gives each name its translation key and also decides which nodes count as rows. ready()
 * writes names and quantities together, after which set_quantities() alone is enough for a
 * refresh.
 */
#include "menus/statistics_list.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/translations.hpp"
#include "engine/ui/label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// The first string must equal both the row's node name and the key read from the global state.
// Keep the array size equal to the number of entries: a larger one leaves null pointers for
// name_key() to compare with.
constexpr std::array<std::pair<const char*, const char*>, 16> k_rows{{
    {"TOTAL_UNDERPANTS", "stats_total_und"},
    {"TOTAL_X2", "stats_total_mults"},
    {"TOTAL_MAGNETS", "stats_total_magnets"},
    {"TOTAL_SHIELDS", "stats_total_shields"},
    {"TOTAL_BOMBS", "stats_total_bombs"},
    {"TOTAL_ROCKETS", "stats_total_rockets"},
    {"TOTAL_USED_MAGNETS", "stats_used_magnets"},
    {"TOTAL_USED_SHIELDS", "stats_used_shields"},
    {"TOTAL_FLEX_EFFECTS", "stats_total_flex_effects"},
    {"TOTAL_INVASIONS", "stats_total_invasions"},
    {"TOTAL_RUSHES", "stats_total_rocket_rushes"},
    {"TOTAL_LASERS", "stats_total_lasers"},
    {"TOTAL_VANS", "stats_total_vans"},
    {"HIGH_SCORE", "stats_high_score"},
    {"TOTAL_GAMES", "stats_total_games"},
    {"TOTAL_DEATHS", "stats_total_deaths"},
}};

constexpr std::array<std::pair<const char*, const char*>, 3> k_headings{{
    {"Survived", "stats_survived_label"},
    {"Collected", "stats_collected_label"},
    {"Other", "stats_other_label"},
}};

// Calls `fn(row, name_label, quantity_label)` for every row below `root`.
template <class F>
void for_each_row(engine::Node* root, F&& fn) {
    for (const auto& child : root->get_children()) {
        engine::Node* node = child.get();
        auto* name = dynamic_cast<engine::Label*>(node->get_node_or_null("Name"));
        auto* quantity = dynamic_cast<engine::Label*>(node->get_node_or_null("Quantity"));
        // A row needs both labels and a name from the table. Anything else is taken for a
        // container and searched deeper, so rows may sit at any depth.
        if (name && quantity && !StatisticsList::name_key(node->get_name()).empty()) {
            fn(*node, *name, *quantity);
        } else {
            for_each_row(node, fn);
        }
    }
}

}  // namespace

StatisticsList::StatisticsList(std::string name) : engine::HBoxContainer(std::move(name)) {}

std::string StatisticsList::name_key(const std::string& field) {
    for (const auto& [row, key] : k_rows)
        if (field == row) return key;
    return {};
}

void StatisticsList::ready() {
    set_names();
    set_quantities();
}

void StatisticsList::set_names() {
    for (const auto& [name, key] : k_headings)
        if (auto* heading = dynamic_cast<engine::Label*>(find_child(name))) heading->set_text(key);
    // The prefix goes on once, here: later refreshes touch the quantities only.
    for_each_row(this, [](engine::Node& row, engine::Label& name, engine::Label&) {
        name.set_text("- " + engine::tr(name_key(row.get_name())));
    });
}

void StatisticsList::set_quantities() {
    const GlobalState& g = G();
    for_each_row(this, [&g](engine::Node& row, engine::Label&, engine::Label& quantity) {
        const GlobalState::Json value = g.get(row.get_name());
        // A value that is not a number shows as 0, and fractions are cut toward zero: 12.9 reads
        // "12".
        const double number = value.is_number() ? value.get<double>() : 0.0;
        quantity.set_text(std::to_string(static_cast<long long>(std::trunc(number))));
    });
}

}  // namespace quorvel
