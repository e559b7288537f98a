#pragma once
// What the X server itself says of a window, asked apart from the engine so a test can check what the engine
// did (Xlib's macros stay in their own file).

#include <SDL.h>

#include "engine/core/window_place.hpp"

namespace testsupport {

/// The window's place on the root window and its size, as the X server has them; all zero when the window is
/// not on X.
engine::WindowPlace x_geometry(SDL_Window* window);

}  // namespace testsupport

namespace testsupport {

/// Makes the X server look as if a window manager ran, as one announces itself on the root window
/// (`_NET_SUPPORTING_WM_CHECK`, `_NET_SUPPORTED`), offering fullscreen or not; it acts on nothing.
void announce_window_manager(SDL_Window* window, bool offers_fullscreen);

}  // namespace testsupport
