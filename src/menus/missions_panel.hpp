#pragma once
// MissionsPanel: the list of the missions screen, completed missions first with their icons, then the open
// ones behind a grey lock, each with its text and reward.

#include <array>
#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace quorvel {

/// The list "MissionsPanel": the scroll area "Scroll" holding the column "Scroll/List", and the example
/// labels "ExampleDescription" and "ExampleReward" each row copies.
class MissionsPanel : public engine::Control {
  public:
    /// The display order of the missions ("missions_order"), one of which has no catalogue row.
    static constexpr std::array<const char*, 14> missions_order{"INVASION_WITHOUT_SHIELD",
                                                                "RUSH_WITHOUT_SHIELD",
                                                                "LASER_WITHOUT_SHIELD",
                                                                "BOSS_WITHOUT_SHIELD",
                                                                "GET_4X",
                                                                "POINTS_WITHOUT_BOOSTERS",
                                                                "POINTS_1",
                                                                "POINTS_2",
                                                                "POINTS_3",
                                                                "FLEX_EFFECT",
                                                                "FLEX_EFFECT_X3",
                                                                "FAST_POINTS",
                                                                "4X_PLUS_FLEX_EFFECT",
                                                                "NICE"};
    /// Picture an open mission shows instead of its icon.
    static constexpr const char* k_lock_icon = "Custom/Images/Icons/lock.png";

    /// A list named "MissionsPanel".
    explicit MissionsPanel(std::string name = "MissionsPanel");

    /// Pixels between a row's icon, text and reward.
    float row_separation = 25.0f;
    /// Smallest size of a row's icon.
    engine::Vec2 icon_min_size{200.0f, 200.0f};
    /// Tint of the lock of an open mission.
    float lock_tint = 0.6f;

    /// Mission keys to show: completed ones, then open ones, each in display order.
    static std::vector<std::string> set_new_missions_order();
    /// The reward text of a row: "+  $", the reward and four spaces.
    static std::string reward_text(long long reward);
    /// Rebuilds the list from the missions of G.
    void add_all_missions();

    void ready() override;
};

}  // namespace quorvel
