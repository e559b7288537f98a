#pragma once
// Where the desktop window opens: fitted to the screen the first time, then where the player left it.

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A window's place and size in desktop points, or a display's area.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const WindowPlace&) const = default;
    /// The largest window of the game's 16:9 shape that fits `usable` (a display's area without its panels),
    /// centred on it.
    static WindowPlace fitted(const WindowPlace& usable);
    /// A window of this place's size centred on `usable`, shrunk to the fitted window when it is larger.
    WindowPlace centred_on(const WindowPlace& usable) const;
    /// True when some display shows the window's centre, so the player can reach and move it.
    bool shown_on(const std::vector<WindowPlace>& displays) const;

    /// The remembered place's file in the user data directory.
    static constexpr const char* k_file_name = "window.txt";
    /// The place as the file holds it: "x y w h" on one line.
    std::string text() const;
    /// The place a file's text holds; none when it is damaged or its size is not a window's.
    static std::optional<WindowPlace> parse(const std::string& text);
    /// The window's place for this session: the remembered one in `path` when a display still shows it, else
    /// the remembered size (or the fitted one when there is none) centred on the first display. A damaged
    /// file logs one line naming it.
    static WindowPlace opening(const std::string& path, const std::vector<WindowPlace>& displays,
                               const WindowPlace& usable);
    /// Writes the place into `path`; false, with one log line, when it cannot.
    bool remember(const std::string& path) const;
};

}  // namespace engine
