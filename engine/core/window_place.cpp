/*
 * Chooses the window's rectangle at startup and stores it as one line of text. opening() reads and
 * parses the file and keeps the rectangle if a display contains its centre. Failing that it
 * centres the same size on the usable area, and with nothing to reuse it takes the fitted 16:9
 * size. remember() writes the line that a later opening() reads.
 */
#include "engine/core/window_place.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/storage.hpp"

namespace engine {

namespace {
constexpr int k_shape_w = 16;
constexpr int k_shape_h = 9;
// Neither a window nor a display is ever larger; a bigger number is a damaged file.
constexpr int k_max_side = 32768;
constexpr int k_min_side = 64;
constexpr std::size_t k_max_file_bytes = 256;
}  // namespace

WindowPlace WindowPlace::fitted(const WindowPlace& usable) {
    // The tighter side decides: a usable area of 1920 by 1040 allows a width of 1040 * 16 / 9 =
    // 1848, the height becomes 1039, and the window starts 36 points from the left.
    const int w = std::max(1, std::min(usable.w, usable.h * k_shape_w / k_shape_h));
    const int h = std::max(1, w * k_shape_h / k_shape_w);
    return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

WindowPlace WindowPlace::centred_on(const WindowPlace& usable) const {
    if (w > usable.w || h > usable.h) return fitted(usable);
    return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

bool WindowPlace::shown_on(const std::vector<WindowPlace>& displays) const {
    const int cx = x + w / 2, cy = y + h / 2;
    return std::any_of(displays.begin(), displays.end(), [&](const WindowPlace& d) {
        // Right and bottom edges are exclusive, so a centre at x = 1920 belongs to the display
        // that starts there, not to the one that ends there.
        return cx >= d.x && cx < d.x + d.w && cy >= d.y && cy < d.y + d.h;
    });
}

std::string WindowPlace::text() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h) +
           "\n";
}

std::optional<WindowPlace> WindowPlace::parse(const std::string& text) {
    std::istringstream in(text);
    WindowPlace p;
    if (!(in >> p.x >> p.y >> p.w >> p.h)) return std::nullopt;
    std::string rest;
    // The line break that text() adds is skipped as white space; any further word rejects the
    // file.
    if (in >> rest) return std::nullopt;
    const auto side_ok = [](int s) { return s >= k_min_side && s <= k_max_side; };
    // These bounds also keep the centre computed in shown_on() far from int overflow.
    const auto coordinate_ok = [](int c) { return c > -k_max_side && c < k_max_side; };
    if (!side_ok(p.w) || !side_ok(p.h) || !coordinate_ok(p.x) || !coordinate_ok(p.y)) return std::nullopt;
    return p;
}

WindowPlace WindowPlace::opening(const std::string& path, const std::vector<WindowPlace>& displays,
                                 const WindowPlace& usable) {
    const auto file = Storage::read_regular(path, k_max_file_bytes);
    // Having no file is normal on a first run, so nothing is logged.
    if (file.status == Storage::ReadStatus::Missing) return fitted(usable);
    const auto remembered =
        file.status == Storage::ReadStatus::Ok ? parse(file.data) : std::optional<WindowPlace>{};
    if (!remembered) {
        log_line("The remembered window place " + path + " is damaged (" +
                 (file.status == Storage::ReadStatus::Ok ? std::string("not \"x y w h\"")
                                                         : std::string(Storage::describe(file.status))) +
                 "); the window opens fitted to the screen");
        return fitted(usable);
    }
    // A display that was unplugged took the place with it; the size still holds where it fits.
    if (remembered->shown_on(displays)) return *remembered;
    return remembered->centred_on(usable);
}

bool WindowPlace::remember(const std::string& path) const {
    if (Storage::write_file_atomic(path, text())) return true;
    log_line("Cannot remember the window's place in " + path);
    return false;
}

}  // namespace engine
