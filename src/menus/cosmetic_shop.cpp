/*
 * Sells and equips skins, mods and hats, and previews them on a figure. Choosing a category
 * rebuilds the sorted key list and the icon list, whose rows match by index, and then shows one
 * item. Showing an item changes only the preview fields and the figure. The buy button alone
 * writes to the global state's dictionaries and saves them. The category must be set before the
 * dictionary is fetched, because choosen_dict picks by it.
 */
#include "menus/cosmetic_shop.hpp"

#include <algorithm>
#include <array>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/core/translations.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/shop.hpp"
#include "menus/shop_item.hpp"
#include "menus/typewriter.hpp"
#include "player/character.hpp"
#include "state/catalogues.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

constexpr const char* k_style_root = "Custom/Themes/CosmeticButtons/";
const engine::Color k_grey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

CosmeticShop::CosmeticShop(std::string name) : engine::Control(std::move(name)) {}

// These skins grey out the mods and hats, flatten those two category buttons, and show a warning
// and a lowered lock until bought.
bool CosmeticShop::is_special_skin(const std::string& skin) {
    return skin == "Bizantro" || skin == "Shrik";
}

// The leaders come first whatever they cost, and the rest follow by rising price. Hats priced 300
// and 100 end up as "None", "Bandanna", 100, 300. A leader missing from the dictionary is left
// out, and so is any other entry that is not an object.
std::vector<std::string> CosmeticShop::sort_items_by_prices(const std::string& type, const Json& dict) {
    std::vector<std::string> leaders;
    if (type == "Skins") leaders = {"Standard_Velantro", "Velantra"};
    if (type == "Hats") leaders = {"None", "Bandanna"};
    std::vector<std::string> result;
    for (const auto& key : leaders)
        if (dict.contains(key)) result.push_back(key);
    std::vector<std::string> rest;
    for (const auto& entry : dict.items())
        if (entry.value().is_object() &&
            std::find(leaders.begin(), leaders.end(), entry.key()) == leaders.end())
            rest.push_back(entry.key());
    // Stable, so equal prices keep the catalogue's order.
    std::stable_sort(rest.begin(), rest.end(), [&dict](const std::string& a, const std::string& b) {
        return ShopItem::price(dict[a]) < ShopItem::price(dict[b]);
    });
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

void CosmeticShop::ready() {
    character_ = get_node<Character>("CharacterTextures");
    scroll_ = get_node<engine::ScrollContainer>("ItemsScroll");
    list_ = get_node<engine::ItemList>("ItemsScroll/ItemsList");
    skins_button_ = get_node<engine::Button>("Categories/Skins");
    mods_button_ = get_node<engine::Button>("Categories/Mods");
    hats_button_ = get_node<engine::Button>("Categories/Hats");
    name_label_ = get_node<engine::Label>("BuyPanel/NameLabel");
    description_label_ = get_node<engine::Label>("BuyPanel/DescriptionLabel");
    price_label_ = get_node<engine::Label>("BuyPanel/PriceLabel");
    lock_ = get_node<engine::TextureRect>("BuyPanel/Lock");
    buy_button_ = get_node<engine::Button>("BuyPanel/BuyButton");
    bob_ = get_node<engine::Tween>("Bob");
    reveal_tween_ = get_node<engine::Tween>("Reveal");

    G().SCREEN_SIZE = engine::screen_size();
    const engine::Vec2 screen = G().SCREEN_SIZE;
    // Must precede restart, which works out the height of the bobbing from this size.
    set_size(screen);
    // The place is a share of the screen, so 0.5 means the middle.
    if (character_) character_->position = {character_place.x * screen.x, character_place.y * screen.y};
    // The list reaches down to the screen's foot, so every row can be scrolled into view.
    if (scroll_)
        scroll_->set_size({scroll_->get_size().x, screen.y - scroll_->get_position().y - list_bottom_margin});
    // Remembered once, so that lowering the lock always starts from the same height and never adds
    // up.
    if (lock_) lock_start_y_ = lock_->get_position().y;

    if (list_) {
        list_->item_selected.connect(this, [this](int i) { _on_ItemsList_item_selected(i); });
        // The row chosen for a category can be tapped again to show it ("None" under a skin that wears
        // nothing).
        list_->item_activated.connect(this, [this](int i) { _on_ItemsList_item_selected(i); });
    }
    // Each finished half cycle starts the next one, which keeps the figure bobbing until stop_bob.
    if (bob_) bob_->tween_all_completed.connect(this, [this] { bob_half_cycle(); });
    if (buy_button_) buy_button_->pressed.connect(this, [this] { buy_or_equip(); });
    const std::array<std::pair<engine::Button*, const char*>, 3> categories{
        {{skins_button_, "Skins"}, {hats_button_, "Hats"}, {mods_button_, "Mods"}}};
    for (const auto& [button, type] : categories)
        if (button)
            button->pressed.connect(this, [this, type = std::string(type)] { _on_category_pressed(type); });

    restart();
}

void CosmeticShop::restart() {
    const auto& g = G();
    // The preview goes back to the equipped outfit, dropping whatever was only tried on.
    choosen_skin = g.CHOOSEN_SKIN;
    choosen_mod = g.CHOOSEN_MOD;
    choosen_hat = g.CHOOSEN_HAT;
    if (character_ && character_->start_textures_set)
        character_->set_textures(choosen_skin, choosen_mod, choosen_hat);
    choosen_item_name.clear();
    choose_item_type("Skins");

    stop_bob();
    if (!character_ || !bob_) return;
    bob_base_y_ = character_place.y * get_size().y;
    // Half cycles flip the sign, so a restart in mid-motion may find it negative.
    target_character_position = std::abs(target_character_position);
    // For an amplitude of 20 the offset starts at -20, moves to 0, then back to -20, so the figure
    // swings between its base height and 20 above it.
    bob_offset_ = -target_character_position;
    character_->position.y = bob_base_y_ + bob_offset_;
    bobbing_ = true;
    bob_half_cycle();
}

void CosmeticShop::stop_bob() {
    // Cleared before the tween stops, so a completion arriving afterwards starts no new half
    // cycle.
    bobbing_ = false;
    if (bob_) bob_->stop_all();
}

void CosmeticShop::bob_half_cycle() {
    if (!bobbing_ || !character_ || !bob_) return;
    const float from = bob_base_y_ + bob_offset_;
    bob_offset_ += target_character_position;
    // The sign flips after the offset is moved, ready for the way back.
    target_character_position = -target_character_position;
    Character* figure = character_;
    bob_->interpolate<float>(
        figure, "position:y", [figure](float y) { figure->position.y = y; }, from, bob_base_y_ + bob_offset_,
        character_position_time, engine::Trans::Sine, engine::Ease::InOut);
    bob_->start();
}

// Returns the global state's own dictionary, not a copy, so edits through it are what save_all
// writes. Any type other than "Mods" and "Hats" gives the skins.
CosmeticShop::Json& CosmeticShop::choosen_dict() const {
    auto& g = G();
    if (choosen_dict_type == "Mods") return g.PLAYER_MODS_DICT;
    if (choosen_dict_type == "Hats") return g.PLAYER_HATS_DICT;
    return g.PLAYER_SKINS_DICT;
}

const CosmeticShop::Json& CosmeticShop::item() const {
    return ShopItem::entry(choosen_dict(), choosen_item_name);
}

// Rebuilds the page for a category and selects the item being previewed there, or the first row if
// that item is not listed.
void CosmeticShop::choose_item_type(const std::string& type) {
    if (scroll_) scroll_->set_v_scroll(0.0f);
    if (list_) list_->clear();
    choosen_dict_type = type;
    std::string previewed = choosen_skin;
    if (type == "Mods") {
        previewed = choosen_mod;
        engine::log_line("Choosen mod:" + previewed);
    } else if (type == "Hats") {
        previewed = choosen_hat;
        engine::log_line("Choosen hat:" + previewed);
    }
    const Json& dict = choosen_dict();
    choosen_dict_keys = sort_items_by_prices(type, dict);
    // A save keeps entries this build does not know (a newer build may have sold them); they are never shown,
    // sold or worn here.
    const Json& known = type == "Mods"   ? Catalogues::player_mods()
                        : type == "Hats" ? Catalogues::player_hats()
                                         : Catalogues::player_skins();
    std::erase_if(choosen_dict_keys, [&known](const std::string& key) { return !known.contains(key); });
    // Mods and hats are locked while the figure wears a special skin. Skins themselves stay open,
    // so the player can change out of it.
    are_active = type == "Skins" || !character_ || !is_special_skin(character_->showing_skin);
    if (list_) {
        for (const auto& key : choosen_dict_keys) {
            const int row =
                list_->add_item("", engine::load_texture(ShopItem::text(dict[key], "Icon_Path")), are_active);
            // Rows are added in key order, and show_item relies on that when it uses the row
            // number as an index.
            list_->set_item_metadata(row, key);
            if (!are_active) list_->set_item_icon_modulate(row, k_grey);
        }
    }
    // All three are enabled first, then the open category is disabled, which marks it and blocks a
    // second press.
    for (auto* button : {skins_button_, mods_button_, hats_button_})
        if (button) button->disabled = false;
    if (auto* shown = type == "Mods" ? mods_button_ : type == "Hats" ? hats_button_ : skins_button_)
        shown->disabled = true;

    const auto found = std::find(choosen_dict_keys.begin(), choosen_dict_keys.end(), previewed);
    const int row =
        found == choosen_dict_keys.end() ? 0 : static_cast<int>(found - choosen_dict_keys.begin());
    if (list_ && are_active) {
        list_->select(row);
    } else if (list_ && list_->get_item_count() > 0) {
        // Under a skin that wears nothing only "None" can be chosen.
        list_->set_item_icon_modulate(0, {});
        list_->set_item_selectable(0, true);
        list_->select(0);
    }
    // Forgetting the shown type makes show_item redraw even if the name is unchanged.
    shown_type_.clear();
    show_item(row);
    // Brings the two names level, so a later tap on this same item is not taken for a new choice
    // and plays no sound.
    old_choosen_item_name = choosen_item_name;
}

void CosmeticShop::show_item(int num) {
    // Also covers an empty list, where row 0 does not exist.
    if (num < 0 || num >= static_cast<int>(choosen_dict_keys.size())) return;
    const std::string& name = choosen_dict_keys[static_cast<std::size_t>(num)];
    // "None" is both a mod and a hat, so the category is part of what is shown.
    if (name == choosen_item_name && shown_type_ == choosen_dict_type) return;
    choosen_item_name = name;
    shown_type_ = choosen_dict_type;
    // Trying on touches the figure and the choosen_ fields only. The equipped items in the global
    // state change in buy_or_equip.
    if (character_) {
        if (choosen_dict_type == "Mods") {
            character_->set_mod(name);
            choosen_mod = name;
        } else if (choosen_dict_type == "Hats") {
            character_->set_hat(name);
            choosen_hat = name;
        } else {
            character_->set_skin(name);
            choosen_skin = name;
        }
        // Comes after the new part is set, whichever category it belongs to.
        character_->set_layers();
    }
    set_texts(true);
    change_buy_button(ShopItem::flag(item(), "Is_Bought"), ShopItem::flag(item(), "Is_Active"));
    change_indicator(ShopItem::flag(item(), "Is_Active"));
}

// An item not yet bought shows its price and lock and hides its description, with a warning in its
// place for the special skins.
void CosmeticShop::set_texts(bool animate_name) {
    const Json& entry = item();
    const bool bought = ShopItem::flag(entry, "Is_Bought");
    if (name_label_) {
        name_label_->set_text(ShopItem::text(entry, "Short_Name"));
        if (animate_name) reveal(name_label_);
    }
    if (description_label_) {
        if (bought)
            description_label_->set_text(ShopItem::text(entry, "Description"));
        else
            description_label_->set_text(is_special_skin(choosen_item_name) ? "shop_skins_warning" : "");
        reveal(description_label_);
    }
    if (lock_) {
        const bool lowered = !bought && is_special_skin(choosen_item_name);
        lock_->set_position({lock_->get_position().x, lock_start_y_ + (lowered ? lock_drop : 0.0f)});
        lock_->set_visible(!bought);
    }
    if (price_label_) {
        // A bought item gets an empty price text, so there is nothing to reveal.
        price_label_->set_text(
            bought ? std::string() : engine::tr("shop_price_label") + std::to_string(ShopItem::price(entry)));
        if (!bought) reveal(price_label_);
    }
}

void CosmeticShop::reveal(engine::Label* label) {
    Typewriter::reveal(reveal_tween_, label, label->get_text().size(), reveal_speed);
}

// Three states: not bought offers to buy, bought offers to equip, and bought and active is
// disabled. The first two share the warning style.
void CosmeticShop::change_buy_button(bool is_bought, bool is_active) {
    if (!buy_button_) return;
    buy_button_->disabled = is_bought && is_active;
    buy_button_->set_text(!is_bought  ? "shop_buy_button"
                          : is_active ? "shop_equiped_button"
                                      : "shop_equip_button");
    for (const char* slot : {"normal", "hover", "pressed", "disabled"}) {
        if (is_bought && is_active)
            buy_button_->add_stylebox_override(slot, default_buy_style + "/" + slot);
        else
            buy_button_->add_stylebox_override(slot, std::string(k_style_root) + "buy_button_warning");
    }
}

// With normal false the hover state uses "Custom/Themes/CosmeticButtons/hover_warning". The
// pressed state borrows the hover box.
void CosmeticShop::set_category_style(engine::Button* button, bool normal) {
    if (!button) return;
    const std::string suffix = normal ? "" : "_warning";
    button->add_stylebox_override("normal", k_style_root + std::string("normal") + suffix);
    button->add_stylebox_override("hover", k_style_root + std::string("hover") + suffix);
    button->add_stylebox_override("pressed", k_style_root + std::string("hover") + suffix);
    button->add_stylebox_override("disabled", k_style_root + std::string("disabled") + suffix);
}

void CosmeticShop::change_indicator(bool is_active) {
    auto* shown = choosen_dict_type == "Mods"   ? mods_button_
                  : choosen_dict_type == "Hats" ? hats_button_
                                                : skins_button_;
    // The open category's button shows the warning style while the previewed item is not the
    // equipped one.
    set_category_style(shown, is_active);
    const bool special = is_special_skin(choosen_skin);
    // Only the buttons' plates go: their captions still name the categories.
    for (auto* button : {mods_button_, hats_button_})
        if (button) button->flat = special;
    if (special) return;
    const auto& g = G();
    // Both are set from their own previewed item, so a hat merely tried on keeps its warning after
    // the player moves to another category.
    set_category_style(mods_button_,
                       ShopItem::flag(ShopItem::entry(g.PLAYER_MODS_DICT, choosen_mod), "Is_Active"));
    set_category_style(hats_button_,
                       ShopItem::flag(ShopItem::entry(g.PLAYER_HATS_DICT, choosen_hat), "Is_Active"));
}

void CosmeticShop::buy_or_equip() {
    Json& dict = choosen_dict();
    auto it = dict.find(choosen_item_name);
    // Leaves without saving when the chosen name has no proper entry.
    if (it == dict.end() || !it->is_object()) return;
    Json& entry = *it;
    auto& g = G();
    const long long price = ShopItem::price(entry);
    if (ShopItem::flag(entry, "Is_Bought")) {
        // Clearing every entry first leaves exactly one active item in the category.
        for (auto& other : dict.items())
            if (other.value().is_object()) other.value()["Is_Active"] = false;
        entry["Is_Active"] = true;
        if (choosen_dict_type == "Mods")
            g.CHOOSEN_MOD = choosen_item_name;
        else if (choosen_dict_type == "Hats")
            g.CHOOSEN_HAT = choosen_item_name;
        else
            g.CHOOSEN_SKIN = choosen_item_name;
        SOUNDS().play_effect("Button_Click");
        engine::Report::get().milestone("equip", choosen_dict_type + " " + choosen_item_name);
    } else if (price >= 0 && g.CASH >= price) {
        if (auto* frame = shop()) frame->update_cash(-price);
        // Buying does not equip: the active flag is untouched, so the button now offers to equip
        // and a second press wears the item. Cash equal to the price is enough.
        entry["Is_Bought"] = true;
        // The name is already on screen, so it is not revealed again, while the description is.
        set_texts(false);
        SOUNDS().play_effect("button_click_success");
        engine::Report::get().milestone(
            "purchase", choosen_dict_type + " " + choosen_item_name + " " + std::to_string(price));
    } else if (auto* frame = shop()) {
        frame->need_money_anim();
    }
    // The entry is a reference into the dictionary, so the flags read here are those just written.
    change_buy_button(ShopItem::flag(entry, "Is_Bought"), ShopItem::flag(entry, "Is_Active"));
    change_indicator(ShopItem::flag(entry, "Is_Active"));
    g.save_all();
}

// Only the direct parent is tried, and callers must test for null.
Shop* CosmeticShop::shop() const {
    auto* frame = dynamic_cast<Shop*>(get_parent());
    if (!frame) engine::log_once("CosmeticShop: no Shop frame above " + get_path());
    return frame;
}

void CosmeticShop::_on_ItemsList_item_selected(int index) {
    show_item(index);
    // Selection and activation both arrive here, so the comparison keeps the sound to real changes
    // of item.
    if (choosen_item_name != old_choosen_item_name) {
        SOUNDS().play_effect("button_click_choice");
        old_choosen_item_name = choosen_item_name;
    }
}

void CosmeticShop::_on_category_pressed(const std::string& type) {
    choose_item_type(type);
    SOUNDS().play_effect("button_click_category");
}

}  // namespace quorvel
