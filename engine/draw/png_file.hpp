#pragma once
// Writes frames as PNG files quickly: screenshots are taken at the end of timed runs and tests, where the
// default deflate effort would cost more than drawing the frame did.

#include <string>

struct SDL_Surface;

namespace engine {

/// Writes an ARGB8888 surface (or an RGB888 one, a window's, as opaque) as an 8-bit RGBA PNG file; false
/// (with SDL's error set) when it cannot.
bool save_png(const SDL_Surface* surface, const std::string& path);

}  // namespace engine
