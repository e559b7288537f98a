#pragma once
// Notify: one notice of the notifications field (a plate with an icon and a text) that slides up from the
// bottom edge while its "appearing" animation plays.

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
}

namespace quorvel {

/// A notice of the field ("Note", "Mission" or "Gamemode"): a slot in the field's row holding its "Plate".
class Notify : public engine::Control {
  public:
    /// Room kept between the plate and the row's edge for the Russian texts, pixels.
    static constexpr float k_ru_edge_margin = 10.0f;
    /// Room kept between the plate and the row's edge for every other language, pixels.
    static constexpr float k_edge_margin = 50.0f;

    /// A hidden notice; the scene builder adds its "AnimationPlayer" and its "Plate".
    explicit Notify(std::string name);

    /// Size of the plate the notice shows.
    engine::Vec2 plate_size{600.0f, 124.0f};

    /// Keeps the room between the plate and the row's edge the field is aligned to, for the current language.
    void set_notify_pos();
    /// The room `set_notify_pos` keeps for the current language.
    static float edge_margin();

    /// The notice's animation player.
    engine::AnimationPlayer* get_animation_player() const;
    /// The plate that slides, holding the icon and the text.
    engine::Control* get_plate() const;
};

}  // namespace quorvel
