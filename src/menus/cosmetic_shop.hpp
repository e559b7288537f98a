#pragma once
// CosmeticShop: the shop page that sells and equips skins, face accessories and hats, shown on a live,
// gently bobbing figure.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class ItemList;
class Label;
class ScrollContainer;
class TextureRect;
class Tween;
}  // namespace engine

namespace quorvel {

class Character;
class Shop;

/// The page "CosmeticShop": the figure "CharacterTextures", the list "ItemsScroll/ItemsList", the category
/// buttons "Categories/Skins", "Categories/Mods", "Categories/Hats", and the buy panel "BuyPanel" with
/// "NameLabel", "DescriptionLabel", "PriceLabel", "Lock" and "BuyButton"; the animators "Bob" and "Reveal".
class CosmeticShop : public engine::Control {
  public:
    using Json = nlohmann::ordered_json;

    /// A page named "CosmeticShop".
    explicit CosmeticShop(std::string name = "CosmeticShop");

    /// The skin previewed on the figure.
    std::string choosen_skin;
    /// The face accessory previewed on the figure.
    std::string choosen_mod;
    /// The hat previewed on the figure.
    std::string choosen_hat;
    /// The category shown: "Skins", "Mods" or "Hats".
    std::string choosen_dict_type;
    /// Entry names of that category in display order.
    std::vector<std::string> choosen_dict_keys;
    /// The entry whose details are shown.
    std::string choosen_item_name;
    /// The last entry the choice sound played for.
    std::string old_choosen_item_name;
    /// The list's rows can be selected.
    bool are_active = true;
    /// Pixels of the preview's bob; its sign flips each half-cycle.
    float target_character_position = 20.0f;
    /// Seconds of one half-cycle of the bob.
    double character_position_time = 2.5;
    /// Where the figure stands, as shares of the page's width and height.
    engine::Vec2 character_place{0.53f, 0.5f};
    /// Characters a second the name, description and price are revealed at.
    double reveal_speed = 125.0;
    /// Pixels the lock drops under a special skin's warning.
    float lock_drop = 50.0f;
    /// Room kept under the item list, so its last rows can scroll into view.
    float list_bottom_margin = 40.0f;
    /// Theme style group of the buy button when it is plain ("<group>/normal" ...).
    std::string default_buy_style = "Shop/Button";

    /// Entry names of a category in display order: its fixed leaders, then by rising price, ties in
    /// catalogue order.
    static std::vector<std::string> sort_items_by_prices(const std::string& type, const Json& dict);
    /// True for the skins that wear nothing ("Bizantro", "Shrik").
    static bool is_special_skin(const std::string& skin);

    /// Shows a category: fills the list, selects the previewed entry and shows its details.
    void choose_item_type(const std::string& type);
    /// Shows the entry at a row of the list on the figure and in the buy panel (nothing if already shown).
    void show_item(int num);
    /// The buy button: equips a bought entry, buys an affordable one, or tells the cash is short; saves.
    void buy_or_equip();
    /// Starts again from the equipped items (after a save reset).
    void restart();
    /// Stops the figure's bob.
    void stop_bob();
    /// The catalogue of the category shown.
    Json& choosen_dict() const;
    /// The figure.
    Character* character() const { return character_; }

    void ready() override;

  private:
    const Json& item() const;
    void set_texts(bool animate_name);
    void change_buy_button(bool is_bought, bool is_active);
    void change_indicator(bool is_active);
    void reveal(engine::Label* label);
    void bob_half_cycle();
    void set_category_style(engine::Button* button, bool normal);
    void _on_ItemsList_item_selected(int index);
    void _on_category_pressed(const std::string& type);

    Shop* shop() const;

    Character* character_ = nullptr;
    engine::ScrollContainer* scroll_ = nullptr;
    engine::ItemList* list_ = nullptr;
    engine::Button* skins_button_ = nullptr;
    engine::Button* mods_button_ = nullptr;
    engine::Button* hats_button_ = nullptr;
    engine::Label* name_label_ = nullptr;
    engine::Label* description_label_ = nullptr;
    engine::Label* price_label_ = nullptr;
    engine::TextureRect* lock_ = nullptr;
    engine::Button* buy_button_ = nullptr;
    engine::Tween* bob_ = nullptr;
    engine::Tween* reveal_tween_ = nullptr;
    std::string shown_type_;
    float lock_start_y_ = 0.0f;
    float bob_base_y_ = 0.0f;
    float bob_offset_ = 0.0f;
    bool bobbing_ = false;
};

}  // namespace quorvel
