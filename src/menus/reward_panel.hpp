#pragma once
// RewardPanel: offers a rewarded advert for cash and experience, shows its progress and result, and keeps
// the limit: two rewards, then a wait after the last one.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "menus/reward_panel_base.hpp"
#include "menus/sliding_panel.hpp"

namespace engine {
class Button;
class Control;
class Label;
}  // namespace engine

namespace quorvel {

/// The panel "Reward" of the main menu's panel layer. The main menu drives the advert and sets the
/// states; the panel reports the player's choices.
class RewardPanel : public SlidingPanel, public RewardPanelBase {
  public:
    /// A hidden panel named "Reward".
    explicit RewardPanel(std::string name = "Reward");

    /// Rewards allowed before a wait.
    static constexpr int MAX_ADS_Q = 2;
    /// Seconds to wait after the last reward once the limit is reached.
    static constexpr std::int64_t TIME_FOR_NEW_AD = 1499;

    /// Raised on entering "success": the cash is paid (the panel pays it itself; listeners refresh).
    engine::Signal<> add_reward_to_cash;
    /// Raised with true when the main menu's buttons should slide back in, false when they should go.
    engine::Signal<bool> main_menu_buttons_showing;
    /// Raised with true when the shop should slide back in, false when it should go.
    engine::Signal<bool> shop_moving;
    /// Raised a moment after the panel closed: the main menu animates the new cash and experience.
    engine::Signal<> cash_change_due;

    /// The screen the player is on ("MainMenu", "CosmeticShop", "BonusesShop" ...); the menu fills it in.
    std::function<std::string()> what_on_screen;
    /// The clock, Unix seconds; tests may set another.
    std::function<std::int64_t()> now;
    /// Seconds between closing and the cash animation.
    double cash_pause_time = 0.5;
    /// Degrees a second the loading ring turns.
    double loading_turn_rate = 240.0;

    /// The current state: "description", "loading", "success", "error", "exited" or "try_later".
    std::string current_case;
    /// The wait after the limit runs.
    bool are_reward_blocked = false;
    /// The screen the panel was opened from.
    std::string prev_scene = "MainMenu";
    /// The panel's start position (layer coordinates), where it comes from when opened from the main menu.
    engine::Vec2 orig_pos;
    /// Where it comes from when opened from a shop page: three screen heights below `orig_pos`.
    engine::Vec2 pos_for_shop;

    /// Opens the panel: the description, or the wait when the limit has been reached.
    void open() override;
    /// Shows a state (see `current_case`); "description" and "try_later" slide the panel in if needed.
    void showing(const std::string& state) override;
    void showing() override { open(); }
    /// Slides the panel out towards where it came from.
    void hiding() override;
    /// Seconds left of the wait (negative once it is over).
    std::int64_t remaining_wait() const;
    /// The wait shown as minutes and seconds ("14m 59s").
    static std::string format_wait(std::int64_t seconds);

    void ready() override;
    void process(double dt) override;

  private:
    void offer();
    static bool can_come_in_over(const std::string& screen);
    void apply_state(const std::string& state);
    void slide_in();
    void pay_reward();
    void _on_ExitButton_pressed();
    void _on_CloseButton_pressed();
    bool opened_from_shop() const;

    engine::Label* text_ = nullptr;
    engine::Label* reward_label_ = nullptr;
    engine::Label* joke_ = nullptr;
    engine::Button* exit_button_ = nullptr;
    engine::Control* loading_ = nullptr;
    double cash_pause_left_ = -1.0;
};

}  // namespace quorvel
