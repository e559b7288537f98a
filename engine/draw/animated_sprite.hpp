#pragma once
// A sprite that plays named frame animations at their own speed.

#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/sprite_frames.hpp"

namespace engine {

/// Plays an animation of a `SpriteFrames` set; follows the tree's pause.
class AnimatedSprite : public Node2D {
    QV_DUPLICABLE(AnimatedSprite)
  public:
    /// A sprite with no frames.
    explicit AnimatedSprite(std::string name = "AnimatedSprite") : Node2D(std::move(name)) {}

    /// Raised when an animation reaches its end (also each time a looping one wraps).
    Signal<> animation_finished;
    /// Raised when the shown frame changes.
    Signal<> frame_changed;

    /// The animations this sprite can play (may be shared with copies).
    std::shared_ptr<SpriteFrames> frames;
    /// Multiplies every animation's speed.
    double speed_scale = 1.0;
    /// True: the picture's centre sits on the node's position.
    bool centered = true;
    /// Shift of the picture in the node's units.
    Vec2 offset;
    /// Mirrors the picture left to right.
    bool flip_h = false;
    /// Mirrors the picture top to bottom.
    bool flip_v = false;

    /// Plays an animation (empty: the current one) from its start, or from its end backwards.
    void play(const std::string& anim = {}, bool backwards = false);
    /// Stops at the current frame.
    void stop() { playing_ = false; }
    /// True while an animation runs.
    bool is_playing() const { return playing_; }
    /// Sets whether the animation runs.
    void set_playing(bool on);
    /// Switches the animation; a new one starts at frame 0.
    void set_animation(const std::string& anim);
    /// The current animation's name.
    const std::string& get_animation() const { return animation_; }
    /// Shows a frame of the current animation.
    void set_frame(int frame);
    /// The shown frame.
    int get_frame() const { return frame_; }
    /// The shown picture, or null.
    std::shared_ptr<Texture> get_current_texture() const;

    void enter_tree() override { set_internal_process(true); }
    void internal_process(double dt) override;
    void draw(Canvas& canvas) override;

  private:
    std::string animation_ = "default";
    int frame_ = 0;
    bool playing_ = false;
    bool backwards_ = false;
    bool over_ = false;
    double elapsed_ = 0.0;
};

}  // namespace engine
