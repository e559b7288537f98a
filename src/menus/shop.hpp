#pragma once
// Shop: the frame of the shop screen below the main menu, with the cash label, the way back, two tabs and
// the cosmetic and bonus pages side by side.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/menu_screen.hpp"

namespace engine {
class AnimationPlayer;
class BaseButton;
class Label;
class Tween;
}  // namespace engine

namespace quorvel {

/// The frame "Shop": "CashLabel" (with its "NotEnough" animation player), "BackButton", the tabs
/// "CosmeticsTab" and "BonusesTab", the pages "CosmeticShop" and "BonusesShop" (each with its own animator
/// "<Page>Move", and a "Notifier" that tells the start scene the page is in view) and the frame's animator
/// "ShopMove". It waits below the main menu.
class Shop : public MenuScreen {
  public:
    /// A frame named "Shop".
    explicit Shop(std::string name = "Shop");

    /// The game's `update_cash` event: the cash changed, so the main menu's figure refreshes.
    engine::Signal<> cash_updated;
    /// Raised by the way back, with `move_to_main_menu`: the start scene slides the shop out and the main
    /// menu in.
    engine::Signal<> move_to_menu;

    /// Seconds of a page switch.
    double page_slide_time = 0.5;
    /// Seconds of the whole shop's slide.
    double moving_time = 0.35;

    /// Adds `value` (negative to pay) to the cash, never below 0 nor past the cash type's range; raises
    /// `cash_updated` and refreshes the cash label.
    void update_cash(long long value);
    /// The cash label shakes and the error sound plays.
    void need_money_anim();
    /// Slides the whole shop into the view (true) or above it (false).
    void moving(bool is_showing);
    /// Switches pages: "Bonuses" or "Cosmetics"; the page already shown stays.
    void change_shop(const std::string& change_to);
    /// A swipe asks for a page: the same as `change_shop`.
    void change_page(const std::string& page) override { change_shop(page); }

    void ready() override;

  private:
    void place_pages();
    void set_tabs();
    void slide_page(const char* page, engine::Vec2 to);
    void _on_BackButton_pressed();
    void _on_CosmeticsTab_pressed();
    void _on_BonusesTab_pressed();
    void _on_page_notifier_screen_entered(const std::string& page);

    engine::Label* cash_label_ = nullptr;
    engine::AnimationPlayer* not_enough_ = nullptr;
    engine::BaseButton* cosmetics_tab_ = nullptr;
    engine::BaseButton* bonuses_tab_ = nullptr;
    engine::Control* cosmetic_page_ = nullptr;
    engine::Control* bonuses_page_ = nullptr;
};

}  // namespace quorvel
