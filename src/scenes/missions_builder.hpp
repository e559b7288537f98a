#pragma once
// Builds the missions screen: its title, the way back and the mission list.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/missions.hpp"

/// Values of the missions screen set in the scene (reference pixels of the 1920 x 1080 screen).
struct MissionsLayout {
    /// Top-left corner of the way back to the main menu.
    engine::Vec2 back_pos{40.0f, 24.0f};
    /// Top of the screen's title.
    float title_y = 30.0f;
    /// Font size of the screen's title.
    int title_font = 60;
    /// Top-left corner of the list's plate.
    engine::Vec2 list_pos{160.0f, 160.0f};
    /// Room kept beside and under the list's plate.
    float list_margin = 40.0f;
    /// Room between the plate's edge and the list.
    float list_padding = 40.0f;
    /// Pixels between rows.
    float row_gap = 18.0f;
    /// Pixels between a row's icon, text and reward.
    float row_separation = 25.0f;
    /// Smallest size of a row's icon.
    engine::Vec2 icon_size{200.0f, 200.0f};
    /// Font size of a mission's text.
    int description_font = 36;
    /// Font size of a mission's reward.
    int reward_font = 40;
    /// Tint of an open mission's lock.
    float lock_tint = 0.6f;
};

/// The screen "Missions" with its list "MissionsPanel".
std::unique_ptr<quorvel::Missions> build_missions(const MissionsLayout& layout = {});
