#pragma once
// BonusesShop: the shop page that upgrades the score doubler, the shield and the magnet through five paid
// levels each.

#include <array>
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class Button;
class InputEvent;
class Label;
class ScrollContainer;
class TextureProgress;
class Tween;
}  // namespace engine

namespace quorvel {

class Shop;

/// The page "BonusesShop": rows "Rows/X2", "Rows/Shield", "Rows/Magnet" (each with "Gauge" and
/// "PriceLabel"), the description panel "Description" with "Title", "DescriptionScroll/Levels/Level<i>Title"
/// and "Level<i>Text" for levels 0 to 5, and "UpgradeButton"; the animator "Reveal".
class BonusesShop : public engine::Control {
  public:
    /// One cell of the level table.
    struct Stats {
        double time;         ///< active time in seconds
        int start_quantity;  ///< bonuses in stock when a run starts
        int price;           ///< cash to buy the level
    };
    /// The bonuses in their row order.
    static constexpr std::array<const char*, 3> k_bonuses{"X2", "Shield", "Magnet"};
    /// Levels 0 to 5 of every bonus, rows in `k_bonuses` order ("BonusesStats").
    static const std::array<std::array<Stats, 6>, 3> BonusesStats;
    /// The highest level.
    static constexpr int k_max_level = 5;

    /// A page named "BonusesShop".
    explicit BonusesShop(std::string name = "BonusesShop");

    /// The bonus tapped last ("" until one is).
    std::string choosen_bonus;
    /// Pixels the pointer may move between press and release for a tap on a row.
    float max_touch_pos_diff = 150.0f;
    /// x of the price label over a gauge at level 0, in pixels.
    float price_label_x0 = 266.0f;
    /// Pixels the price label moves per level (one gauge segment).
    float price_label_step = 197.0f;
    /// Characters a second the description is revealed at.
    double reveal_speed = 175.0;
    /// Alpha of the rows not chosen.
    float dimmed_alpha = 0.23f;
    /// Colour of the level titles.
    engine::Color level_color{0.0f, 1.0f, 0.929f};
    /// Colour of the current level's title.
    engine::Color current_color{0.0f, 1.0f, 0.067f};

    /// Row number of a bonus (0 X2, 1 Shield, 2 Magnet), or -1.
    static int row_of(const std::string& bonus);
    /// The level a bonus has now, 0 to 5.
    static int level_of(const std::string& bonus);
    /// Price labels over the gauges: the next level's price, hidden at level 5.
    void set_price_labels();
    /// Gauges show the current levels.
    void set_levels();
    /// Shows the level table of a bonus and marks it chosen.
    void show_description(const std::string& bonus_name);
    /// Fills the level table of a bonus with the current level marked.
    void set_bonus_description(const std::string& bonus_name);
    /// Buys the next level of a bonus; false when the cash was short (nothing changes, nothing is saved).
    bool set_new_stats(const std::string& bonus_name);
    /// Starts the page again from the saved levels (after a save reset).
    void restart();

    void ready() override;

  private:
    void reveal(engine::Label* label);
    void _on_row_gui_input(const std::string& bonus, const engine::InputEvent* event);
    void _on_UpgradeButton_pressed();
    Shop* shop() const;

    std::array<engine::Control*, 3> rows_{};
    engine::Label* title_ = nullptr;
    engine::ScrollContainer* scroll_ = nullptr;
    engine::Control* levels_ = nullptr;
    engine::Button* upgrade_ = nullptr;
    engine::Tween* reveal_tween_ = nullptr;
    std::array<engine::Vec2, 3> press_pos_{};
};

}  // namespace quorvel
