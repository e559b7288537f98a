#pragma once
// The SDL window (or, headless, an off-screen software frame): events in, the drawn tree out.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/app.hpp"
#include "engine/core/platform.hpp"
#include "engine/draw/canvas.hpp"
#include "engine/draw/canvas_renderer.hpp"
#include "engine/draw/render_backend.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;
struct _SDL_GameController;
struct SDL_ControllerAxisEvent;
struct SDL_Keysym;

namespace engine {

/// A resizable window, or headless a picture in memory, showing the logical frame scaled to its pixels with
/// bars where the shapes differ. A window draws through the graphics processor, or, when SDL offers only a
/// processor-emulated renderer, with the engine's own rasteriser presented as one streamed texture.
class SdlPlatform : public Platform {
  public:
    /// Opens the window (or the off-screen frame) the configuration asks for.
    explicit SdlPlatform(const AppConfig& config);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// True when the window or the off-screen frame was made.
    bool ok() const { return canvas_ != nullptr; }
    /// True when drawing goes to memory only.
    bool headless() const { return headless_; }
    bool poll(SceneTree& tree) override;
    void draw(SceneTree& tree) override;
    bool save_screenshot(const std::string& path) override;
    /// The colour the frame is cleared with before the tree draws.
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    /// The canvas the tree is drawn on.
    Canvas* canvas() const { return canvas_.get(); }
    /// The last frame drawn headless (ARGB8888), or null in a window.
    SDL_Surface* frame_surface();
    /// Headless frames are only rasterised when someone looks at them (a screenshot, `frame_surface`),
    /// from the tree as it is then; true rasterises every drawn frame (benchmarks).
    bool draw_every_frame = false;
    /// The picture's size in pixels (the window's drawable pixels, or the headless picture's).
    Vec2 pixel_size() const { return pixels_; }
    /// The logical frame this window's shape gave at start (what the first scene is built in).
    Vec2 logical_size() const { return logical_; }
    /// The window, or null when headless.
    SDL_Window* window() const { return window_; }
    /// True when a window draws with the engine's own rasteriser for want of a graphics processor.
    bool own_rasteriser() const { return own_rasteriser_; }
    /// Switches between a window and the desktop-sized fullscreen, restoring the window's size on the way
    /// back.
    void toggle_fullscreen();
    void set_fullscreen(bool on) override;
    bool is_fullscreen() const override;
    std::optional<WindowPlace> window_place() const override { return windowed_place_; }
    /// Handles one SDL event (also used by tests that feed synthetic events).
    bool handle_event(const SDL_Event& event, SceneTree& tree);
    /// Maps a window point to the logical frame's units through the scale and the bars; the one place
    /// pointer and touch positions are converted.
    Vec2 window_to_logical(Vec2 window_point) const;

  private:
    bool open_window(const AppConfig& config);
    WindowPlace first_place(const AppConfig& config) const;
    void window_placed();
    bool make_frame_surface();
    void read_output_size();
    void window_resized();
    void present();
    void pace();
    Vec2 window_to_logical_motion(Vec2 delta) const;
    static bool renders_in_software(SDL_Renderer* renderer);
    /// The name a key event carries: the key's place on a US keyboard, whatever the layout.
    static const char* key_name(const SDL_Keysym& key);
    int touch_index(long long touch_id, long long finger_id, bool allocate);
    void release_touch(long long touch_id, long long finger_id);
    void pad_key(SceneTree& tree, const char* key, bool pressed);
    void pad_added(int device_index);
    void pad_removed(SceneTree& tree, int instance_id);
    void pad_axis(SceneTree& tree, const SDL_ControllerAxisEvent& axis);

    bool headless_ = true;
    bool owns_video_ = false;
    bool own_rasteriser_ = false;
    Vec2 pixels_;
    Vec2 logical_;
    WindowPlace windowed_place_;  // the window's last place outside fullscreen
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;           // what the built-in rasteriser draws into
    SDL_Surface* window_surface_ = nullptr;  // the window's own pixels, owned by SDL
    bool frame_is_window_ = false;           // the frame is the window's own pixels
    std::chrono::steady_clock::time_point next_present_{};
    bool presented_ = false;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Canvas> canvas_;
    CanvasRenderer tree_renderer_;
    SceneTree* last_tree_ = nullptr;
    bool frame_pending_ = false;
    std::map<std::pair<long long, long long>, int> touches_;
    std::map<std::string, bool> pad_axes_;
    std::map<int, _SDL_GameController*> pads_;  // open controllers by joystick instance id
};

/// Makes the platform the configuration asks for and publishes its logical frame; null when none can be made.
std::unique_ptr<Platform> make_platform(const AppConfig& config);

}  // namespace engine
