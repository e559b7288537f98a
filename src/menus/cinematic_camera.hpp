#pragma once
// CinematicCamera: the new-game cinematic's camera. It travels from the far side of the stage to the man,
// then cuts to the second and the third shot.

#include "engine/core/signal.hpp"
#include "engine/draw/camera_2d.hpp"

namespace engine {
class Tween;
}

namespace quorvel {

/// The cinematic's camera "CinematicCamera", with its child "Tween".
class CinematicCamera : public engine::Camera2D {
  public:
    /// A camera named "CinematicCamera".
    explicit CinematicCamera(std::string name = "CinematicCamera");

    /// Raised by the cut to the second shot.
    engine::Signal<> second_scene;
    /// Raised by the cut to the third shot.
    engine::Signal<> third_scene;

    /// Seconds the travel to the man lasts.
    double cam_trans_time = 10.0;
    /// Size of the stage, in its own units (two views wide, one high).
    engine::Vec2 stage_size{3840.0f, 1080.0f};
    /// Where the man floats, in the stage's units.
    engine::Vec2 character_position{960.0f, 540.0f};
    /// Share of the stage's width where the travel starts and the second shot looks.
    float far_share = 0.75f;

    /// Travels from the far side of the stage, at the current height, to the man.
    void start_moving();
    /// Cuts to the second shot on the far side of the stage.
    void show_second_scene();
    /// Cuts to the third shot, back at the man.
    void show_third_scene();

    void ready() override;

  private:
    engine::Vec2 stage_origin() const;

    engine::Tween* tween_ = nullptr;
};

}  // namespace quorvel
