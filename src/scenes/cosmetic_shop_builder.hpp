#pragma once
// Builds the cosmetic page of the shop: the figure, the item list, the category buttons and the buy panel.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/cosmetic_shop.hpp"

/// Values of the cosmetic page set in the scene (reference pixels of the 1920 x 1080 screen).
struct CosmeticShopLayout {
    /// Top-left corner of the item list's plate.
    engine::Vec2 list_pos{60.0f, 160.0f};
    /// Width of the item list's plate.
    float list_width = 300.0f;
    /// Room kept under the list's plate.
    float list_bottom_margin = 40.0f;
    /// Size each row's icon is drawn at.
    engine::Vec2 icon_size{200.0f, 200.0f};
    /// Room around each row's icon: with the list's width it centres the icon, and it keeps the icon's corners
    /// clear of the selection frame's rounded ring.
    float row_padding = 30.0f;
    /// Top-left corner of the row of category buttons.
    engine::Vec2 categories_pos{420.0f, 160.0f};
    /// Size of a category button.
    engine::Vec2 category_size{250.0f, 96.0f};
    /// Gap between category buttons.
    float category_gap = 24.0f;
    /// Font size of the category buttons.
    int category_font = 32;
    /// Scale of the preview figure (the run draws it at 0.6).
    float character_scale = 1.3f;
    /// Where the figure stands, as shares of the screen.
    engine::Vec2 character_place{0.53f, 0.5f};
    /// Pixels of the preview's bob.
    float bob_height = 20.0f;
    /// Seconds of one half-cycle of the bob.
    double bob_time = 2.5;
    /// Top-left corner of the buy panel, measured from the top-right corner of the screen.
    engine::Vec2 buy_panel_from_right{560.0f, 160.0f};
    /// Size of the buy panel.
    engine::Vec2 buy_panel_size{500.0f, 880.0f};
    /// Font size of the entry's name (a long name shrinks to its box).
    int name_font = 46;
    /// Room kept left of the name for the watch-an-advert button on the panel's corner.
    float name_clear_left = 90.0f;
    /// Font size of the description.
    int description_font = 30;
    /// Font size of the price.
    int price_font = 40;
    /// Size of the lock over the price.
    engine::Vec2 lock_size{130.0f, 130.0f};
    /// Top of the lock on the panel (a special skin's warning drops it lower).
    float lock_y = 480.0f;
    /// Pixels the lock drops under a special skin's warning.
    float lock_drop = 50.0f;
    /// Size of the buy button.
    engine::Vec2 buy_size{400.0f, 110.0f};
    /// Room under the buy button, kept small so the price above it stays clear of it.
    float buy_bottom_margin = 30.0f;
    /// Room the category buttons keep from the watch-an-advert button on the buy panel's corner.
    float categories_clear_right = 60.0f;
    /// Font size of the buy button.
    int buy_font = 38;
    /// Characters a second the texts are revealed at.
    double reveal_speed = 125.0;
};

/// The page "CosmeticShop" with its figure, list, categories and buy panel.
std::unique_ptr<quorvel::CosmeticShop> build_cosmetic_shop(const CosmeticShopLayout& layout = {});
