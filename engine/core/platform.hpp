#pragma once
// The window side of the app loop: events in, a drawn frame out. The headless form draws off-screen.

#include <string>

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
};

}  // namespace engine
