#pragma once
// Builds the bonus upgrade page of the shop: one row per bonus and the description panel.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/bonuses_shop.hpp"

/// Values of the bonus page set in the scene (reference pixels of the 1920 x 1080 screen).
struct BonusesShopLayout {
    /// Left edge of the bonus rows (they stand centred down the description panel's height).
    engine::Vec2 rows_pos{40.0f, 170.0f};
    /// Size of a bonus row.
    engine::Vec2 row_size{1270.0f, 250.0f};
    /// Least gap between rows (it grows to twice this to fill the panel's height).
    float row_gap = 30.0f;
    /// Size of a row's bonus picture.
    engine::Vec2 icon_size{190.0f, 190.0f};
    /// Top-left corner of a row's gauge; its five segments line up under the price label's places.
    engine::Vec2 gauge_pos{246.0f, 150.0f};
    /// Height of the price label above the gauge.
    float price_y = 86.0f;
    /// Size of the price label.
    engine::Vec2 price_size{157.0f, 56.0f};
    /// x of the price label over a gauge at level 0.
    float price_x0 = 266.0f;
    /// Pixels the price label moves per level.
    float price_step = 197.0f;
    /// Font size of a row's name.
    int row_name_font = 40;
    /// Font size of a row's price.
    int price_font = 36;
    /// Top-left corner of the description panel, measured from the top-right corner of the screen.
    engine::Vec2 panel_from_right{570.0f, 170.0f};
    /// Size of the description panel.
    engine::Vec2 panel_size{530.0f, 870.0f};
    /// Font size of the panel's title.
    int title_font = 42;
    /// Room kept left of the title for the watch-an-advert button on the panel's corner.
    float title_clear_left = 90.0f;
    /// Font size of a level's title.
    int level_title_font = 32;
    /// Font size of a level's text.
    int level_text_font = 28;
    /// Size of the upgrade button.
    engine::Vec2 upgrade_size{400.0f, 110.0f};
    /// Font size of the upgrade button.
    int upgrade_font = 36;
    /// Pixels the pointer may move for a tap on a row.
    float max_touch_pos_diff = 150.0f;
    /// Alpha of the rows not chosen.
    float dimmed_alpha = 0.23f;
    /// Characters a second the description is revealed at.
    double reveal_speed = 175.0;
};

/// The page "BonusesShop" with its rows and description panel.
std::unique_ptr<quorvel::BonusesShop> build_bonuses_shop(const BonusesShopLayout& layout = {});
