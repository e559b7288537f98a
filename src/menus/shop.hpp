#pragma once
// Shop: the frame of the shop screen below the main menu, with the cash label, the way back, two tabs and
// the cosmetic and bonus pages side by side.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class BaseButton;
class Label;
class Tween;
}  // namespace engine

namespace quorvel {

/// The frame "Shop": "CashLabel" (with its "NotEnough" animation player), "BackButton", the tabs
/// "CosmeticsTab" and "BonusesTab", the pages "CosmeticShop" and "BonusesShop" (each with its own animator
/// "<Page>Move") and the frame's animator "ShopMove".
class Shop : public engine::Control {
  public:
    /// A frame named "Shop".
    explicit Shop(std::string name = "Shop");

    /// The game's `update_cash` event: the cash changed, so the main menu's figure refreshes.
    engine::Signal<> cash_updated;
    /// Raised by the way back: the start scene slides the shop out and the main menu in.
    engine::Signal<> move_to_menu;

    /// Seconds of a page switch.
    double page_slide_time = 0.5;
    /// Seconds of the whole shop's slide.
    double moving_time = 0.35;
    /// Room below the view where the frame waits, in pixels.
    float below_gap = 100.0f;

    /// Adds `value` (negative to pay) to the cash, never below 0 nor past the cash type's range; raises
    /// `cash_updated` and refreshes the cash label.
    void update_cash(long long value);
    /// The cash label shakes and the error sound plays.
    void need_money_anim();
    /// Slides the whole shop into the view (true) or above it (false).
    void moving(bool is_showing);
    /// Switches pages: "Bonuses" or "Cosmetics"; the page already shown stays.
    void change_shop(const std::string& change_to);

    void ready() override;

  private:
    void place_pages();
    void set_tabs();
    void slide_page(const char* page, engine::Vec2 to);
    void _on_BackButton_pressed();
    void _on_CosmeticsTab_pressed();
    void _on_BonusesTab_pressed();

    engine::Label* cash_label_ = nullptr;
    engine::AnimationPlayer* not_enough_ = nullptr;
    engine::BaseButton* cosmetics_tab_ = nullptr;
    engine::BaseButton* bonuses_tab_ = nullptr;
    engine::Control* cosmetic_page_ = nullptr;
    engine::Control* bonuses_page_ = nullptr;
};

}  // namespace quorvel
