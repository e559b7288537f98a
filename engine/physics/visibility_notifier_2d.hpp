#pragma once
// Tells when a rectangle comes onto the screen and when it leaves, as the current camera shows it.

#include "engine/core/signal.hpp"
#include "engine/draw/node_2d.hpp"

namespace engine {

/// Raises `screen_entered` / `screen_exited` when its rectangle starts or stops touching the view.
class VisibilityNotifier2D : public Node2D {
    QV_DUPLICABLE(VisibilityNotifier2D)
  public:
    /// A notifier with a 20 x 20 rectangle centred on its position.
    explicit VisibilityNotifier2D(std::string name = "VisibilityNotifier2D") : Node2D(std::move(name)) {}

    /// Raised when the rectangle comes onto the screen.
    Signal<> screen_entered;
    /// Raised when the rectangle leaves the screen.
    Signal<> screen_exited;
    /// The watched rectangle in this node's coordinates.
    Rect2 rect{-10.0f, -10.0f, 20.0f, 20.0f};

    /// True when the rectangle touched the view at the last check.
    bool is_on_screen() const { return on_screen_; }
    /// Checks the rectangle against the view now and raises a signal on a change.
    void check();

    void enter_tree() override;
    void exit_tree() override;
    void internal_process(double dt) override;

  private:
    bool on_screen_ = false;
};

}  // namespace engine
