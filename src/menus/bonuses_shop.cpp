/*
 * Lists three bonuses, shows the six-level table of the one tapped and sells its next level. A tap
 * on a row picks the bonus, the upgrade button spends cash through the parent Shop, and the page
 * is then redrawn from the global state. Levels are not cached here: level_of reads them afresh,
 * so a write to the state must come before the redraw. Child nodes may be absent, so each use
 * tests its pointer.
 */
#include "menus/bonuses_shop.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/core/translations.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_progress.hpp"
#include "menus/shop.hpp"
#include "menus/typewriter.hpp"
#include "state/global_state.hpp"

namespace quorvel {

// The column is the level, so buying from level n uses column n + 1. Shield at level 2 is upgraded
// with {4, 2, 450}: 4 seconds, 2 in stock, 450 cash.
const std::array<std::array<BonusesShop::Stats, 6>, 3> BonusesShop::BonusesStats{{
    {{{5, 0, 0}, {6, 0, 150}, {7, 0, 250}, {8, 0, 350}, {9, 0, 450}, {10, 1, 800}}},
    {{{3, 0, 0}, {3, 1, 200}, {4, 1, 300}, {4, 2, 450}, {5, 2, 550}, {5, 3, 750}}},
    {{{4, 0, 0}, {4, 1, 250}, {5, 1, 350}, {5, 2, 500}, {6, 2, 600}, {6, 3, 800}}},
}};

namespace {

// Builds the state's key names: "Shield" becomes "SHIELD", as in "SHIELD_LEVEL". The lambda takes
// an unsigned char because toupper is undefined for negative values.
std::string upper(const std::string& bonus) {
    std::string out = bonus;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

// Drops needless decimals: 7.0 gives "7", and 7.5 goes through "7.500000" to "7.5". Whole values
// leave early, as trimming their zeros would end in a bare point.
std::string number(double value) {
    const double whole = std::round(value);
    if (std::abs(value - whole) < 1e-9) return std::to_string(static_cast<long long>(whole));
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

}  // namespace

BonusesShop::BonusesShop(std::string name) : engine::Control(std::move(name)) {}

int BonusesShop::row_of(const std::string& bonus) {
    for (std::size_t i = 0; i < k_bonuses.size(); ++i)
        if (bonus == k_bonuses[i]) return static_cast<int>(i);
    return -1;
}

int BonusesShop::level_of(const std::string& bonus) {
    // A value that is not a number counts as level 0.
    const auto value = G().get(upper(bonus) + "_LEVEL");
    // A level out of range in a save never reads past the table.
    return value.is_number() ? std::clamp(value.get<int>(), 0, k_max_level) : 0;
}

void BonusesShop::ready() {
    for (std::size_t i = 0; i < k_bonuses.size(); ++i) {
        // The handler captures this copy by value, so each row keeps its own bonus name after the
        // loop ends.
        const std::string bonus = k_bonuses[i];
        rows_[i] = get_node<engine::Control>("Rows/" + bonus);
        if (rows_[i])
            rows_[i]->gui_input.connect(
                this, [this, bonus](const engine::InputEvent* e) { _on_row_gui_input(bonus, e); });
    }
    title_ = get_node<engine::Label>("Description/Title");
    scroll_ = get_node<engine::ScrollContainer>("Description/DescriptionScroll");
    levels_ = get_node<engine::Control>("Description/DescriptionScroll/Levels");
    upgrade_ = get_node<engine::Button>("Description/UpgradeButton");
    reveal_tween_ = get_node<engine::Tween>("Reveal");
    set_size(engine::screen_size());
    if (upgrade_) upgrade_->pressed.connect(this, [this] { _on_UpgradeButton_pressed(); });
    // Must come last, since it works on the nodes looked up above.
    restart();
}

void BonusesShop::restart() {
    // Without this, show_description would take a tap on the earlier bonus for a repeat and return
    // before showing the upgrade button and the levels again.
    choosen_bonus.clear();
    if (upgrade_) {
        upgrade_->disabled = true;
        upgrade_->hide();
        upgrade_->set_text("shop_bonuses_upgrade_button");
    }
    set_levels();
    if (levels_) levels_->hide();
    if (title_) title_->set_text("shop_bonuses_empty");
    for (auto* row : rows_)
        if (row) row->modulate = {};
    set_price_labels();
    if (scroll_) scroll_->hide();
}

void BonusesShop::set_levels() {
    for (std::size_t i = 0; i < k_bonuses.size(); ++i)
        if (rows_[i])
            if (auto* gauge = rows_[i]->get_node<engine::TextureProgress>("Gauge"))
                gauge->set_value(level_of(k_bonuses[i]));
}

void BonusesShop::set_price_labels() {
    for (std::size_t i = 0; i < k_bonuses.size(); ++i) {
        if (!rows_[i]) continue;
        auto* label = rows_[i]->get_node<engine::Label>("PriceLabel");
        if (!label) continue;
        const int level = level_of(k_bonuses[i]);
        label->set_visible(level < k_max_level);
        // Also keeps the level + 1 below inside the six columns.
        if (level >= k_max_level) continue;
        label->set_text("$" + std::to_string(BonusesStats[i][static_cast<std::size_t>(level) + 1].price));
        // The label moves along with the gauge's level: at level 2 its x is 266 + 197 * 2 = 660
        // with the default settings. Its y is kept.
        label->set_position(
            {price_label_x0 + price_label_step * static_cast<float>(level), label->get_position().y});
    }
}

// A choice takes two events: the press stores its position for the row, and the release compares
// against it.
void BonusesShop::_on_row_gui_input(const std::string& bonus, const engine::InputEvent* event) {
    if (!event || event->kind != engine::InputKind::ScreenTouch) return;
    const auto& touch = static_cast<const engine::InputEventScreenTouch&>(*event);
    const auto row = static_cast<std::size_t>(row_of(bonus));
    if (touch.pressed) {
        press_pos_[row] = touch.position;
        return;
    }
    // A finger that travelled is a swipe across the page, not a choice.
    const engine::Vec2 moved = touch.position - press_pos_[row];
    // Each axis is tested alone, and a move of exactly the limit still counts as a tap.
    if (std::abs(moved.x) > max_touch_pos_diff || std::abs(moved.y) > max_touch_pos_diff) return;
    show_description(bonus);
}

void BonusesShop::show_description(const std::string& bonus_name) {
    const int row = row_of(bonus_name);
    if (row < 0) return;
    if (scroll_) scroll_->show();
    // A second tap on the chosen row ends here, so the sound, the scroll reset and the reveal are
    // not repeated.
    if (bonus_name == choosen_bonus) return;
    SOUNDS().play_effect("button_click_choice");
    if (scroll_) scroll_->set_v_scroll(0.0f);
    if (upgrade_) upgrade_->show();
    if (levels_) levels_->show();
    choosen_bonus = bonus_name;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i])
            rows_[i]->modulate = {1.0f, 1.0f, 1.0f, static_cast<int>(i) == row ? 1.0f : dimmed_alpha};
    if (title_) {
        // Builds a translation key such as "shop_bonuses_shield_name". The last branch can only be
        // the magnet, because row_of has already turned unknown names away.
        title_->set_text("shop_bonuses_" +
                         std::string(bonus_name == "X2"       ? "x2"
                                     : bonus_name == "Shield" ? "shield"
                                                              : "magnet") +
                         "_name");
        reveal(title_);
    }
    set_bonus_description(bonus_name);
}

void BonusesShop::set_bonus_description(const std::string& bonus_name) {
    const int row = row_of(bonus_name);
    // Called both for a newly tapped bonus and after a purchase, when the mark moves to the level
    // just bought.
    if (row < 0 || !levels_) return;
    const int current = level_of(bonus_name);
    for (int i = 0; i <= k_max_level; ++i) {
        const Stats& s = BonusesStats[static_cast<std::size_t>(row)][static_cast<std::size_t>(i)];
        auto* title = levels_->get_node<engine::Label>("Level" + std::to_string(i) + "Title");
        auto* text = levels_->get_node<engine::Label>("Level" + std::to_string(i) + "Text");
        // A level lacking either label is skipped whole, and the others are still filled.
        if (!title || !text) continue;
        std::string heading = engine::tr("shop_bonuses_level_label") + std::to_string(i);
        if (i == current) heading += " " + engine::tr("shop_bonuses_current");
        title->set_text(heading);
        title->add_color_override("font_color", i == current ? current_color : level_color);
        text->set_text(engine::tr("shop_bonuses_quantity") + std::to_string(s.start_quantity) + "\n" +
                       engine::tr("shop_bonuses_active_time") + number(s.time) + "\n" +
                       engine::tr("shop_bonuses_price") + std::to_string(s.price) + "\n");
        title->show();
        text->show();
        reveal(title);
        reveal(text);
    }
    // This is also what enables the button again after restart disabled it.
    if (upgrade_) upgrade_->disabled = current >= k_max_level;
}

// False means only that the cash was short. An unknown bonus and one already at the top level both
// give true, the latter after a save without any charge.
bool BonusesShop::set_new_stats(const std::string& bonus_name) {
    const int row = row_of(bonus_name);
    if (row < 0) return true;
    auto& g = G();
    const int level = level_of(bonus_name);
    if (level < k_max_level) {
        const Stats& next = BonusesStats[static_cast<std::size_t>(row)][static_cast<std::size_t>(level) + 1];
        // The price may use up the cash exactly: 300 buys Shield's level 2, 299 does not. The test
        // stands before the first write, so a refusal leaves the state untouched.
        if (next.price > g.CASH) {
            if (auto* frame = shop()) frame->need_money_anim();
            return false;
        }
        const std::string name = upper(bonus_name);
        g.set(name + "_LEVEL", level + 1);
        // The run's values are stored beside the level, so all three keys must change together.
        // For Shield they are "SHIELD_LEVEL", "START_SHIELD_QUANTITY" and "SHIELD_TIMER".
        g.set("START_" + name + "_QUANTITY", next.start_quantity);
        g.set(name + "_TIMER", next.time);
        if (auto* frame = shop()) frame->update_cash(-static_cast<long long>(next.price));
        if (rows_[static_cast<std::size_t>(row)])
            if (auto* gauge =
                    rows_[static_cast<std::size_t>(row)]->get_node<engine::TextureProgress>("Gauge"))
                gauge->set_value(level + 1);
        engine::Report::get().milestone("bonus_upgrade", bonus_name + " " + std::to_string(level + 1));
        // Reaching level 5 of X2 sets an extra flag that no other bonus or level sets here.
        if (bonus_name == "X2" && level + 1 == k_max_level) g.X2_ON_START = true;
    }
    g.save_all();
    return true;
}

void BonusesShop::_on_UpgradeButton_pressed() {
    if (choosen_bonus.empty()) return;
    if (!set_new_stats(choosen_bonus)) return;
    // The purchase has already moved the gauge, so only the table and the price labels are left to
    // refresh from the new level.
    set_bonus_description(choosen_bonus);
    set_price_labels();
    SOUNDS().play_effect("button_click_success");
}

// The length is taken at the time of the call, so the text must be set first. All labels of the
// page share one tween.
void BonusesShop::reveal(engine::Label* label) {
    Typewriter::reveal(reveal_tween_, label, label->get_shown_text().size(), reveal_speed);
}

// Looks at the direct parent only. Callers must handle null, which is what any other parent gives.
Shop* BonusesShop::shop() const {
    auto* frame = dynamic_cast<Shop*>(get_parent());
    if (!frame) engine::log_once("BonusesShop: no Shop frame above " + get_path());
    return frame;
}

}  // namespace quorvel
