#pragma once
// A picture that reacts to fingers anywhere on screen, several at once, without stopping the touch.

#include <memory>

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/texture.hpp"
#include "engine/physics/shape_2d.hpp"

namespace engine {

/// A touch button placed in the scene like a sprite; each finger presses it independently of the interface.
class TouchScreenButton : public Node2D {
    QV_DUPLICABLE(TouchScreenButton)
  public:
    /// A button with no picture.
    explicit TouchScreenButton(std::string name = "TouchScreenButton");

    /// Raised when a finger presses it.
    Signal<> pressed;
    /// Raised when that finger lifts (or slides off with `passby_press`).
    Signal<> released;

    std::shared_ptr<Texture> normal;           ///< picture at rest
    std::shared_ptr<Texture> pressed_texture;  ///< picture while held
    /// The touch area; without one the picture's rectangle is used.
    bool use_shape = false;
    /// The touch area, when `use_shape`.
    Shape2D shape;
    /// The shape sits on the picture's centre instead of the node's origin.
    bool shape_centered = true;
    /// A finger sliding onto the button presses it, sliding off releases it.
    bool passby_press = false;
    /// Hidden (and unresponsive) unless the device has a touch screen.
    bool touchscreen_only = false;
    /// Whether the current device has a touch screen (the platform sets this).
    static bool touchscreen_present;

    /// True while a finger holds it.
    bool is_pressed() const { return finger_ >= 0; }
    /// True when a point in the node's coordinates is on the button.
    bool is_point_inside(Vec2 local) const;
    /// The middle of the touch area in the node's coordinates (where a script's press lands).
    Vec2 get_touch_centre() const;
    /// The box around the touch area in the node's coordinates: the picture's rectangle, or the bounds of a
    /// circle or rectangle shape.
    Rect2 get_touch_rect() const;

    void enter_tree() override;
    void exit_tree() override;
    void input(const InputEvent& event) override;
    void draw(Canvas& canvas) override;

  private:
    void press(int finger);
    void release();
    int finger_ = -1;
};

}  // namespace engine
