/*
 * Keeps the player's cash and the two shop pages in step with the global state. update_cash()
 * writes G().CASH and then the label; change_shop() starts both page slides, records the new page
 * in G().CURRENT_SHOP and calls set_tabs(). ready() has to fetch the nodes before it calls these
 * helpers, because they skip pointers that are still null. A page coming into view is passed to
 * the parent StartScene, whose swipe handling depends on that name.
 */
#include "menus/shop.hpp"

#include <algorithm>
#include <climits>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "menus/start_scene.hpp"
#include "state/global_state.hpp"

namespace quorvel {

Shop::Shop(std::string name) : MenuScreen(std::move(name), Side::Below) {}

void Shop::ready() {
    cash_label_ = get_node<engine::Label>("CashLabel");
    not_enough_ = get_node<engine::AnimationPlayer>("CashLabel/NotEnough");
    cosmetics_tab_ = get_node<engine::BaseButton>("CosmeticsTab");
    bonuses_tab_ = get_node<engine::BaseButton>("BonusesTab");
    cosmetic_page_ = get_node<engine::Control>("CosmeticShop");
    bonuses_page_ = get_node<engine::Control>("BonusesShop");

    MenuScreen::ready();
    // Adding 0 is the way to fill the label and raise cash_updated without earning or paying.
    update_cash(0);
    place_pages();
    set_tabs();

    if (auto* back = get_node<engine::BaseButton>("BackButton"))
        back->pressed.connect(this, [this] { _on_BackButton_pressed(); });
    if (cosmetics_tab_) cosmetics_tab_->pressed.connect(this, [this] { _on_CosmeticsTab_pressed(); });
    if (bonuses_tab_) bonuses_tab_->pressed.connect(this, [this] { _on_BonusesTab_pressed(); });
    // The node name is also the value StartScene::move_by_swipe() compares with, so a renamed page
    // would stop answering swipes.
    for (const char* page : {"CosmeticShop", "BonusesShop"})
        if (auto* notifier = get_node<engine::VisibilityNotifier2D>(std::string(page) + "/Notifier"))
            notifier->screen_entered.connect(
                this, [this, name = std::string(page)] { _on_page_notifier_screen_entered(name); });
}

void Shop::_on_page_notifier_screen_entered(const std::string& page) {
    if (auto* scene = dynamic_cast<StartScene*>(get_parent())) scene->_set_what_on_screen(page);
}

void Shop::update_cash(long long value) {
    // A reward can never wrap the cash round, and a payment never leaves a debt.
    const long long cash =
        std::clamp(static_cast<long long>(G().CASH) + value, 0LL, static_cast<long long>(INT_MAX));
    // A sum out of range is clamped, not refused: with 50 in hand, a value of -80 gives -30 and is
    // stored as 0, so a caller has to compare the price with the cash first.
    G().CASH = static_cast<int>(cash);
    cash_updated.emit();
    if (cash_label_) cash_label_->set_text("$" + std::to_string(G().CASH));
}

void Shop::need_money_anim() {
    if (not_enough_) not_enough_->play("not_enough");
    SOUNDS().play_effect("button_click_error");
}

void Shop::moving(bool is_showing) {
    auto* move = get_node<engine::Tween>("ShopMove");
    if (!move) return;
    // Back from the reward panel, which may have paid while the shop was out of view.
    if (is_showing) update_cash(0);
    // Starting from the present position lets a slide that is cut short turn round without a jump.
    const engine::Vec2 from = get_position();
    const engine::Vec2 to = is_showing ? engine::Vec2{} : engine::Vec2{0.0f, -get_size().y};
    move->stop_all();
    move->interpolate<engine::Vec2>(
        this, "position", [this](engine::Vec2 p) { set_position(p); }, from, to, moving_time,
        engine::Trans::Quint, engine::Ease::InOut);
    move->start();
}

void Shop::change_shop(const std::string& change_to) {
    engine::log_line(change_to);
    const float width = get_size().x;
    auto& g = G();
    // The state says "Cosmetic" while the request says "Cosmetics", so both spellings must stay as
    // they are. A request for the page already shown matches neither branch and returns before the
    // tabs are touched.
    if (g.CURRENT_SHOP == "Cosmetic" && change_to == "Bonuses") {
        slide_page("BonusesShop", {0.0f, 0.0f});
        slide_page("CosmeticShop", {-width, 0.0f});
        g.CURRENT_SHOP = "Bonuses";
    } else if (g.CURRENT_SHOP == "Bonuses" && change_to == "Cosmetics") {
        slide_page("BonusesShop", {width, 0.0f});
        slide_page("CosmeticShop", {0.0f, 0.0f});
        g.CURRENT_SHOP = "Cosmetic";
    } else {
        return;
    }
    set_tabs();
}

// Sets at once the resting places that change_shop() slides to: at a width of 1920 the bonus page
// waits at x = 1920, or the cosmetic page at x = -1920.
void Shop::place_pages() {
    const float width = get_size().x;
    const bool bonuses = G().CURRENT_SHOP == "Bonuses";
    if (cosmetic_page_) cosmetic_page_->set_position({bonuses ? -width : 0.0f, 0.0f});
    if (bonuses_page_) bonuses_page_->set_position({bonuses ? 0.0f : width, 0.0f});
}

void Shop::set_tabs() {
    const bool bonuses = G().CURRENT_SHOP == "Bonuses";
    if (cosmetics_tab_) cosmetics_tab_->disabled = !bonuses;
    if (bonuses_tab_) bonuses_tab_->disabled = bonuses;
}

void Shop::slide_page(const char* page, engine::Vec2 to) {
    auto* control = get_node<engine::Control>(page);
    auto* move = get_node<engine::Tween>(std::string(page) + "Move");
    if (!control || !move) return;
    // Only this page's animator is stopped, so the other page's slide, started by the same switch,
    // keeps running.
    move->stop_all();
    move->interpolate<engine::Vec2>(
        control, "position", [control](engine::Vec2 p) { control->set_position(p); }, control->get_position(),
        to, page_slide_time, engine::Trans::Cubic, engine::Ease::Out);
    move->start();
}

void Shop::_on_BackButton_pressed() {
    G().save_all();
    SOUNDS().play_effect("button_click_back");
    move_to_menu.emit();
    move_to_main_menu.emit();
}

void Shop::_on_CosmeticsTab_pressed() {
    change_shop("Cosmetics");
    SOUNDS().play_effect("Button_Click");
}

void Shop::_on_BonusesTab_pressed() {
    change_shop("Bonuses");
    SOUNDS().play_effect("Button_Click");
}

}  // namespace quorvel
