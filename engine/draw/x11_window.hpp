#pragma once
// The few X server calls a window needs where SDL's own fall short: on an X server whose window manager does
// not do fullscreen (or with no manager at all) SDL's request goes unanswered, so the window is placed by
// hand.

#include "engine/core/window_place.hpp"

struct SDL_Window;

namespace engine {

/// An SDL window as the X server sees it; every call does nothing on other video drivers and platforms.
class X11Window {
  public:
    /// True when the window is on X and nothing there acts on a fullscreen request: no window manager runs,
    /// or the one that runs does not offer fullscreen.
    static bool placed_by_hand(SDL_Window* window);
    /// Moves and sizes the X window to `area` at once and raises it, as a window manager would.
    static void place(SDL_Window* window, const WindowPlace& area);
};

}  // namespace engine
