#pragma once
// LevelCash: the player's level progress (a gauge between two level labels, with an XP figure) and cash,
// animated from the values a run started with to the new ones.

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Label;
class Node2D;
class Particles2D;
class TextureProgress;
class TextureRect;
class Tween;
}  // namespace engine

namespace quorvel {

/// The display "Level_Cash": "MainPanel" with "PointsGauge" (and its "ParticlesPos/ProgressionParticles"),
/// "CurrLvl" (with "NewLevel"), "NextLvl" (with "Infinity"), "CurrentScore" and "Cash"; the tweens
/// "ProgressionTween", "PointsTween", "CashTween"; an animation player with "new_level" and "new_level_ad".
class LevelCash : public engine::Control {
  public:
    /// A display named "Level_Cash".
    explicit LevelCash(std::string name = "Level_Cash");

    /// The figure the XP label shows.
    double XP = 0.0;
    /// Experience the animation starts from.
    int old_points = 0;
    /// Cash the animation starts from.
    int old_cash = 0;
    /// Highest whole cash figure shown so far.
    int old_displayed_cash = 0;
    /// The level the gauge shows.
    int curr_level = 0;
    /// The gauge animates towards the top level and stops there.
    bool should_stop_at_max = false;
    /// The particles follow the gauge's tip.
    bool should_particles_pos_change = true;
    /// The gauge's range has been set once.
    bool gauge_setted = false;

    /// Animates experience and cash from the stored start values to the current ones of G.
    void show_progress();
    /// Shows G.CASH at once.
    void update_cash();
    /// Seconds `show_progress` animates a cash gain over.
    static double progress_duration(int cash_gain);

    /// The experience gauge.
    engine::TextureProgress* gauge() const { return gauge_; }

    void ready() override;

  private:
    void clamp_total_score();
    void set_levels_labels();
    void set_xp_label();
    void set_cash_label(int cash);
    void set_gauge_range(int lower, int upper);
    void set_gauge_value(double value);
    void set_xp(double value);
    void set_cash(double value);
    void stop_at_top();
    void play_new_level(const char* animation);
    void place_particles_at(double ratio);
    bool in_main_menu() const;
    void _on_PointsTween_tween_all_completed();
    void _on_CashTween_tween_all_completed();

    engine::TextureProgress* gauge_ = nullptr;
    engine::Node2D* particles_pos_ = nullptr;
    engine::Particles2D* particles_ = nullptr;
    engine::Label* curr_lvl_ = nullptr;
    engine::Label* new_level_ = nullptr;
    engine::Label* next_lvl_ = nullptr;
    engine::Control* infinity_ = nullptr;
    engine::Label* current_score_ = nullptr;
    engine::Label* cash_ = nullptr;
    engine::Tween* progression_tween_ = nullptr;
    engine::Tween* points_tween_ = nullptr;
    engine::Tween* cash_tween_ = nullptr;
    engine::AnimationPlayer* animation_ = nullptr;
};

}  // namespace quorvel
