#pragma once
// Builds the shop frame with its cosmetic and bonus pages.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "menus/shop.hpp"
#include "scenes/bonuses_shop_builder.hpp"
#include "scenes/cosmetic_shop_builder.hpp"

/// Values of the shop frame set in the scene (reference pixels of the 1920 x 1080 screen).
struct ShopLayout {
    /// Top-left corner of the way back to the main menu.
    engine::Vec2 back_pos{40.0f, 24.0f};
    /// Top of the tabs, which stand side by side centred across the screen.
    float tabs_y = 30.0f;
    /// Size of a tab.
    engine::Vec2 tab_size{380.0f, 100.0f};
    /// Gap between the two tabs.
    float tab_gap = 40.0f;
    /// Font size of the tabs' captions.
    int tab_font = 38;
    /// Top-left corner of the cash plate, measured from the top-right corner of the screen.
    engine::Vec2 cash_from_right{420.0f, 30.0f};
    /// Size of the cash plate.
    engine::Vec2 cash_size{380.0f, 100.0f};
    /// Font size of the cash figure.
    int cash_font = 46;
    /// Gap between the watch-an-advert button and the cash plate on its right.
    float watch_ad_gap = 20.0f;
    /// Where the pages' own watch-an-advert buttons sit on their panels' top-left corners, partly outside
    /// (low enough to stay clear of the top bar's button).
    engine::Vec2 panel_watch_ad_offset{-30.0f, -20.0f};
    /// Seconds of one round of the watch-an-advert buttons' attention animation (a wiggle, then a rest).
    double watch_ad_attention_time = 3.0;
    /// Degrees the watch-an-advert buttons tilt each way in their wiggle.
    float watch_ad_wiggle = 8.0f;
    /// Seconds the cash label shakes when the cash is short.
    double not_enough_time = 0.45;
    /// Pixels the cash label shakes sideways.
    float not_enough_shake = 16.0f;
    /// Seconds of a page switch.
    double page_slide_time = 0.5;
    /// Seconds of the whole shop's slide.
    double moving_time = 0.35;
    /// Room below the view where the shop waits.
    float below_gap = 100.0f;
    /// The cosmetic page.
    CosmeticShopLayout cosmetic;
    /// The bonus page.
    BonusesShopLayout bonuses;
};

/// The frame "Shop" with the pages "CosmeticShop" and "BonusesShop".
std::unique_ptr<quorvel::Shop> build_shop(const ShopLayout& layout = {});

/// Registers the shop's named button styles ("Custom/Themes/CosmeticButtons/...") with the theme.
void register_shop_styles();
