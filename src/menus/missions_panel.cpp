/*
 * Builds one row for each catalogued mission in the global state, with completed missions first.
 * The order is worked out afresh on each rebuild, and the rows take their labels from two example
 * labels that are hidden once the list is filled. A rebuild empties the list first, so it can be
 * repeated without doubling rows.
 */
#include "menus/missions_panel.hpp"

#include "engine/draw/resource_loader.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/shop_item.hpp"
#include "state/global_state.hpp"

namespace quorvel {

MissionsPanel::MissionsPanel(std::string name) : engine::Control(std::move(name)) {}

void MissionsPanel::ready() {
    add_all_missions();
}

std::vector<std::string> MissionsPanel::set_new_missions_order() {
    const auto& missions = G().MISSIONS_LIST;
    std::vector<std::string> done, open;
    for (const char* key : missions_order) {
        const std::string name = key;
        // "FAST_POINTS" has no catalogue row; any other key the catalogue lacks is skipped the same way.
        if (name == "FAST_POINTS" || !missions.is_object() || !missions.contains(name)) continue;
        (ShopItem::flag(missions[name], "Is_Done") ? done : open).push_back(name);
    }
    // Both lists were filled in display order, so joining them keeps that order within each group:
    // if only GET_4X and POINTS_2 are done, they lead and the open ones follow from
    // INVASION_WITHOUT_SHIELD.
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

std::string MissionsPanel::reward_text(long long reward) {
    return "+  $" + std::to_string(reward) + "    ";
}

void MissionsPanel::add_all_missions() {
    auto* list = get_node<engine::Control>("Scroll/List");
    auto* example_text = get_node<engine::Label>("ExampleDescription");
    auto* example_reward = get_node<engine::Label>("ExampleReward");
    // The check comes before the clearing, so a missing node leaves the existing rows as they
    // were.
    if (!list || !example_text || !example_reward) return;
    while (!list->get_children().empty()) list->remove_child(list->get_children().back().get());

    const auto& missions = G().MISSIONS_LIST;
    for (const auto& key : set_new_missions_order()) {
        // This lookup relies on `set_new_missions_order()` returning only keys the catalogue
        // contains.
        const auto& mission = missions[key];
        const bool done = ShopItem::flag(mission, "Is_Done");
        auto* row = list->make_child<engine::HBoxContainer>(key);
        row->separation = row_separation;
        row->mouse_filter = engine::Control::MouseFilter::Ignore;

        auto* icon = row->make_child<engine::TextureRect>("Icon");
        icon->texture = engine::load_texture(done ? ShopItem::text(mission, "Icon") : k_lock_icon);
        icon->expand = true;
        icon->stretch_mode = engine::TextureRect::StretchMode::KeepAspectCentered;
        icon->rect_min_size = icon_min_size;
        if (!done) icon->modulate = {lock_tint, lock_tint, lock_tint, 1.0f};

        auto text_copy = example_text->duplicate();
        auto* text = static_cast<engine::Label*>(row->add(std::move(text_copy)));
        text->set_name("Description");
        // The example label is hidden at the end of each build, so a copy made in a later rebuild
        // has to be shown explicitly.
        text->show();
        text->valign = engine::VAlign::Center;
        text->autowrap = true;
        text->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
        text->set_text(ShopItem::text(mission, "Description"));

        auto reward_copy = example_reward->duplicate();
        auto* reward = static_cast<engine::Label*>(row->add(std::move(reward_copy)));
        reward->set_name("Reward");
        reward->show();
        reward->set_text(reward_text(ShopItem::price(mission, "Reward")));
    }
    example_text->hide();
    example_reward->hide();
}

}  // namespace quorvel
