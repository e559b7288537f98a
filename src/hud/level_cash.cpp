/*
 * Animates the player's gains of points and cash after they have been added to the global state.
 * ready() takes the starting figures from G() and draws them at rest; show_progress() then runs
 * three tweens of equal length towards the current totals, for the gauge, the XP figure and the
 * cash figure. The gauge's value drives the level-ups, and the XP value moves the particles. When
 * the points and cash tweens finish, the current totals become the starting points of the next
 * run.
 */
#include "hud/level_cash.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_progress.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
// Levels count from 0 and entry n is where level n begins, so the last index is the top level; the
// labels add 1.
constexpr int k_top_level = static_cast<int>(GlobalState::LEVELS_BY_POINTS.size()) - 1;
constexpr int k_top_points = GlobalState::LEVELS_BY_POINTS.back();
// Cash per second of animation, and the bounds of the animation's length.
constexpr int k_cash_per_second = 50;
constexpr double k_min_duration = 1.5;
constexpr double k_max_duration = 4.0;

int threshold(int level) {
    return GlobalState::LEVELS_BY_POINTS[static_cast<size_t>(std::clamp(level, 0, k_top_level))];
}
}  // namespace

LevelCash::LevelCash(std::string name) : engine::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
}

double LevelCash::progress_duration(int cash_gain) {
    // The division drops the remainder before the clamp: 149 cash gives 2 seconds, 0 gives 1.5,
    // and 200 or more gives 4.
    return std::clamp(static_cast<double>(cash_gain / k_cash_per_second), k_min_duration, k_max_duration);
}

void LevelCash::ready() {
    gauge_ = get_node<engine::TextureProgress>("MainPanel/PointsGauge");
    particles_pos_ = get_node<engine::Node2D>("MainPanel/PointsGauge/ParticlesPos");
    particles_ = get_node<engine::Particles2D>("MainPanel/PointsGauge/ParticlesPos/ProgressionParticles");
    curr_lvl_ = get_node<engine::Label>("MainPanel/CurrLvl");
    new_level_ = get_node<engine::Label>("MainPanel/CurrLvl/NewLevel");
    next_lvl_ = get_node<engine::Label>("MainPanel/NextLvl");
    infinity_ = get_node<engine::Control>("MainPanel/NextLvl/Infinity");
    current_score_ = dynamic_cast<engine::Label*>(find_child("CurrentScore"));
    cash_ = dynamic_cast<engine::Label*>(find_child("Cash"));
    progression_tween_ = get_node<engine::Tween>("ProgressionTween");
    points_tween_ = get_node<engine::Tween>("PointsTween");
    cash_tween_ = get_node<engine::Tween>("CashTween");
    animation_ = get_node<engine::AnimationPlayer>("AnimationPlayer");
    if (points_tween_)
        points_tween_->tween_all_completed.connect(this, &LevelCash::_on_PointsTween_tween_all_completed);
    if (cash_tween_)
        cash_tween_->tween_all_completed.connect(this, &LevelCash::_on_CashTween_tween_all_completed);

    GlobalState& g = G();
    // Clamped first, so the level data and the starting points below are taken with the score in
    // range.
    clamp_total_score();
    g.set_levels_and_points();
    curr_level = g.CURRENT_LEVEL;
    old_points = g.TOTAL_SCORE;
    old_cash = g.CASH;
    old_displayed_cash = old_cash;
    XP = g.TOTAL_SCORE;
    if (particles_) particles_->emitting = false;
    set_levels_labels();
    set_xp_label();
    set_cash_label(g.CASH);
    // Where no higher threshold follows, the upper end falls back to the table's last entry.
    set_gauge_range(g.PREV_LEVEL_POINTS,
                    g.NEXT_LEVEL_POINTS > g.PREV_LEVEL_POINTS ? g.NEXT_LEVEL_POINTS : k_top_points);
    if (curr_level >= k_top_level) {
        should_particles_pos_change = false;
        place_particles_at(1.0);
    } else {
        place_particles_at(gauge_ ? gauge_->get_as_ratio() : 0.0);
    }
    if (new_level_) new_level_->set_text("level_cash_new_level");
}

void LevelCash::clamp_total_score() {
    GlobalState& g = G();
    const int clamped = std::clamp(g.TOTAL_SCORE, 0, k_top_points);
    if (clamped == g.TOTAL_SCORE) return;
    g.TOTAL_SCORE = clamped;
    g.save_all();
}

void LevelCash::set_levels_labels() {
    if (curr_lvl_) curr_lvl_->set_text("Lvl " + std::to_string(curr_level + 1));
    const bool top = curr_level >= k_top_level;
    if (next_lvl_) next_lvl_->set_text(top ? std::string() : "Lvl " + std::to_string(curr_level + 2));
    if (infinity_) infinity_->set_visible(top);
}

void LevelCash::set_xp_label() {
    if (current_score_)
        current_score_->set_text(std::to_string(static_cast<long long>(std::floor(XP))) + " XP");
}

void LevelCash::set_cash_label(int cash) {
    if (cash_) cash_->set_text("$" + std::to_string(cash));
}

void LevelCash::update_cash() {
    // old_cash stays as it was, so a later show_progress() still counts from there, and set_cash()
    // ignores values up to the figure shown here.
    old_displayed_cash = G().CASH;
    set_cash_label(G().CASH);
}

void LevelCash::set_gauge_range(int lower, int upper) {
    if (!gauge_) return;
    gauge_->set_min(lower);
    gauge_->set_max(should_stop_at_max ? lower + 1 : upper);
    gauge_->set_value(old_points);
    gauge_setted = true;
}

void LevelCash::show_progress() {
    GlobalState& g = G();
    clamp_total_score();
    // Cash that fell since (a purchase) animates for the shortest time; the difference is taken wide.
    const std::int64_t gain = std::max<std::int64_t>(0, std::int64_t{g.CASH} - old_cash);
    const double duration = progress_duration(static_cast<int>(std::min<std::int64_t>(gain, INT32_MAX)));
    // One level below the top, the gauge is to halt when full, and set_gauge_value() hands over to
    // stop_at_top().
    if (curr_level == k_top_level - 1) should_stop_at_max = true;
    // The gauge goes on from where it stands, while XP and cash start from their last settled
    // figures.
    const double gauge_from = gauge_ ? gauge_->get_value() : old_points;
    const auto target = static_cast<double>(g.TOTAL_SCORE);
    if (progression_tween_) {
        progression_tween_->stop_all();
        progression_tween_->interpolate<double>(
            this, "gauge", [this](double v) { set_gauge_value(v); }, gauge_from, target, duration);
        progression_tween_->start();
    }
    if (points_tween_) {
        points_tween_->stop_all();
        points_tween_->interpolate<double>(
            this, "XP", [this](double v) { set_xp(v); }, static_cast<double>(old_points), target, duration);
        points_tween_->start();
    }
    if (cash_tween_) {
        cash_tween_->stop_all();
        cash_tween_->interpolate<double>(
            this, "cash", [this](double v) { set_cash(v); }, static_cast<double>(old_cash),
            static_cast<double>(g.CASH), duration);
        cash_tween_->start();
    }
    SOUNDS().change_effect_pitch("cash_adding", 1.0, duration, duration);
    if (old_points != g.TOTAL_SCORE && particles_) particles_->emitting = true;
}

void LevelCash::set_gauge_value(double value) {
    // Values are ignored until set_gauge_range() has given the gauge its bounds.
    if (!gauge_ || !gauge_setted) return;
    gauge_->set_value(value);
    if (should_stop_at_max) {
        if (curr_level < k_top_level && gauge_->get_value() >= gauge_->get_max()) stop_at_top();
        return;
    }
    // One frame of a fast animation may carry the value past more than one threshold.
    while (curr_level < k_top_level && value >= threshold(curr_level + 1)) {
        ++curr_level;
        set_levels_labels();
        if (curr_level < k_top_level) {
            set_gauge_range(threshold(curr_level), threshold(curr_level + 1));
            // set_gauge_range() puts old_points into the gauge, so the animated value has to be
            // written again.
            gauge_->set_value(value);
        }
        play_new_level(in_main_menu() ? "new_level_ad" : "new_level");
    }
}

void LevelCash::stop_at_top() {
    // Without this the tween would keep calling set_gauge_value() with the level already at the
    // top. The XP and cash tweens run on to their totals.
    if (progression_tween_) progression_tween_->stop_all();
    should_stop_at_max = false;
    ++curr_level;
    set_levels_labels();
    // The particles stay at the gauge's right end, as XP may still climb beyond its range.
    should_particles_pos_change = false;
    place_particles_at(1.0);
    play_new_level("new_level");
}

void LevelCash::play_new_level(const char* animation) {
    if (!animation_) return;
    // A second level-up while the first still plays starts the show again.
    animation_->stop();
    animation_->play(animation);
}

void LevelCash::set_xp(double value) {
    XP = value;
    set_xp_label();
    if (should_particles_pos_change && gauge_) {
        const double span = gauge_->get_max() - gauge_->get_min();
        // In a range of 100 to 300, XP 150 gives 0.25; an empty range counts as full.
        place_particles_at(span > 0.0 ? (XP - gauge_->get_min()) / span : 1.0);
    }
}

void LevelCash::place_particles_at(double ratio) {
    if (!particles_pos_ || !gauge_) return;
    const engine::Vec2 size = gauge_->get_size();
    // XP and gauge run on separate tweens, so XP can lie outside the gauge's range for a moment;
    // the clamp keeps the particles on the bar.
    particles_pos_->position = {static_cast<float>(std::clamp(ratio, 0.0, 1.0)) * size.x, size.y * 0.5f};
}

void LevelCash::set_cash(double value) {
    const auto whole = static_cast<int>(std::floor(value));
    // Lets the figure only climb, with one sound per change: after $100, a value of 100.4 does
    // nothing, and 103.2 shows $103 with a single sound.
    if (whole <= old_displayed_cash) return;
    set_cash_label(whole);
    if (in_main_menu()) {
        if (auto* shop_cash = get_node<engine::Label>("/root/StartScene/Shop/Cash"))
            shop_cash->set_text("$" + std::to_string(whole));
    }
    SOUNDS().play_effect("cash_adding");
    old_displayed_cash = whole;
}

bool LevelCash::in_main_menu() const {
    // The place is told by the parent node's name, so renaming "Buttons" would turn off the menu's
    // animation and the shop's cash update.
    return get_parent() && get_parent()->get_name() == "Buttons";
}

void LevelCash::_on_PointsTween_tween_all_completed() {
    if (particles_) particles_->emitting = false;
    // Becomes the start of the next XP animation and the value set_gauge_range() writes.
    old_points = G().TOTAL_SCORE;
}

void LevelCash::_on_CashTween_tween_all_completed() {
    old_cash = G().CASH;
    // The figure only climbs while animating; it ends on the real cash even when that is lower.
    old_displayed_cash = old_cash;
    set_cash_label(old_cash);
}

}  // namespace quorvel
