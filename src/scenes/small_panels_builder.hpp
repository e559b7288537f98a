#pragma once
// Builds the main menu's small panels: the language choice, the statistics, the save reset, the rate-us
// offer, the privacy policy, the development logs panel and the rewarded-advert panel.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "menus/language_panel.hpp"
#include "menus/logs_panel.hpp"
#include "menus/policy.hpp"
#include "menus/rate_us.hpp"
#include "menus/reset_save_panel.hpp"
#include "menus/reward_panel.hpp"
#include "menus/statistics.hpp"

/// Values of the small panels set in the scene (reference units).
struct SmallPanelsLayout {
    /// Size of the language panel.
    engine::Vec2 language_size{900.0f, 520.0f};
    /// Size of the statistics panel.
    engine::Vec2 statistics_size{1700.0f, 860.0f};
    /// Size of the save-reset panel.
    engine::Vec2 reset_size{1100.0f, 560.0f};
    /// Size of the rate-us panel.
    engine::Vec2 rate_size{1100.0f, 620.0f};
    /// Size of the policy panel.
    engine::Vec2 policy_size{1500.0f, 940.0f};
    /// Size of the logs panel.
    engine::Vec2 logs_size{1760.0f, 980.0f};
    /// Size of the rewarded-advert panel.
    engine::Vec2 reward_size{1100.0f, 700.0f};
    /// Top-left corner of the loading ring on the advert panel's picture (over the set's screen).
    engine::Vec2 reward_loading_pos{69.0f, 60.0f};
    /// Room between a plate's edges and its content.
    float margin = 60.0f;
    /// Width of a panel's buttons.
    float button_width = 360.0f;
    /// Height of a statistics row.
    float stats_row_height = 52.0f;
    /// Seconds of a slide.
    double slide_time = 0.35;
};

/// The language panel, hidden above the screen.
std::unique_ptr<quorvel::LanguagePanel> build_language_panel(const SmallPanelsLayout& layout = {});
/// The statistics panel with its list of counters.
std::unique_ptr<quorvel::Statistics> build_statistics(const SmallPanelsLayout& layout = {});
/// The save-reset question.
std::unique_ptr<quorvel::ResetSavePanel> build_reset_save_panel(const SmallPanelsLayout& layout = {});
/// The rate-us offer; `store_url` is the build's store page (empty: no offer).
std::unique_ptr<quorvel::RateUs> build_rate_us(const std::string& store_url,
                                               const SmallPanelsLayout& layout = {});
/// The privacy policy; its link opens `data_folder`.
std::unique_ptr<quorvel::Policy> build_policy(const std::string& data_folder,
                                              const SmallPanelsLayout& layout = {});
/// The development logs panel, hidden.
std::unique_ptr<quorvel::LogsPanel> build_logs_panel(const SmallPanelsLayout& layout = {});
/// The rewarded-advert panel.
std::unique_ptr<quorvel::RewardPanel> build_reward_panel(const SmallPanelsLayout& layout = {});
