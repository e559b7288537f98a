#pragma once
// The window side of the app loop: events in, a drawn frame out. The headless form draws off-screen.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/window_place.hpp"

namespace engine {

class SceneTree;

/// What the app loop needs from the video layer.
class Platform {
  public:
    virtual ~Platform() = default;
    /// Turns pending system events into input events pushed into the tree; false once the window was closed.
    virtual bool poll(SceneTree& tree) = 0;
    /// Draws the tree's current state.
    virtual void draw(SceneTree& tree) = 0;
    /// Writes the last drawn frame as a PNG; false on failure.
    virtual bool save_screenshot(const std::string& path) = 0;
    /// Fills the screen (true) or goes back to a window; a platform without windows only remembers it.
    virtual void set_fullscreen(bool on) { fullscreen_ = on; }
    /// True while the game fills the screen (or was asked to, on a platform without windows).
    virtual bool is_fullscreen() const { return fullscreen_; }
    /// The window's place to open at next time (its last one outside fullscreen); none without a window.
    virtual std::optional<WindowPlace> window_place() const { return std::nullopt; }
    /// Told with the new state when the player switches fullscreen with a key (F11, Alt+Enter).
    std::function<void(bool)> fullscreen_toggled;

  protected:
    /// The state a platform without windows remembers.
    bool fullscreen_ = false;
};

}  // namespace engine
