#pragma once
// Builds the notifications field "NotifiesField" with its notices "Note", "Mission" and "Gamemode".

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "hud/notify_field.hpp"

/// Values of the notifications field set in the scene.
struct NotifiesLayout {
    /// Picture of a notice's plate, standing on the bottom edge.
    std::string plate_texture = "Custom/Images/Notifications/notice_plate.png";
    /// Icon of the new-note notice.
    std::string note_icon = "Custom/Images/Notifications/note_icon.png";
    /// Icon of the mission notice.
    std::string mission_icon = "Custom/Images/Notifications/mission_icon.png";
    /// Icon of the new-mode notice.
    std::string gamemode_icon = "Custom/Images/Notifications/gamemode_icon.png";
    /// Size of the plate, pixels.
    engine::Vec2 plate_size{600.0f, 124.0f};
    /// Centre of the plate's icon socket.
    engine::Vec2 icon_centre{70.0f, 68.0f};
    /// Size of an icon.
    engine::Vec2 icon_size{96.0f, 96.0f};
    /// The plate's text area.
    engine::Rect2 text_area{{130.0f, 18.0f}, {440.0f, 100.0f}};
    /// Pixel size of a notice's text.
    int font_size = 36;
    /// Colour of a notice's text.
    engine::Color text_color = engine::Color::from_rgba8(0x1d, 0x1b, 0x2e);
    /// How far a plate rises above the bottom edge, pixels.
    float rise = 146.0f;
    /// Seconds a plate takes to rise, and again to sink.
    double slide_time = 0.45;
    /// Seconds a plate stays up.
    double hold_time = 2.4;
    /// Pixels between notices shown together.
    float separation = 16.0f;
    /// True in a run: the saves of mission and mode notices count the running score into the total.
    bool counts_running_score = true;
};

/// The notifications field, ready to add to "NotifyLayer".
std::unique_ptr<quorvel::NotifyField> build_notifies_field(const NotifiesLayout& layout = {});
