#pragma once
// The SDL window (or, headless, an off-screen software frame): events in, the drawn tree out.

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

namespace engine {

/// A resizable letterboxed window with an accelerated renderer, or a frame in memory drawn by the engine's
/// own rasteriser when headless.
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
    /// The drawn frame's size in pixels.
    Vec2 frame_size() const { return frame_size_; }
    /// Output pixels per frame pixel (above 1 on high-density screens and large windows).
    float pixel_density() const { return density_; }
    /// Switches between a window and the desktop-sized fullscreen.
    void toggle_fullscreen();
    void set_fullscreen(bool on) override;
    bool is_fullscreen() const override;
    /// Handles one SDL event (also used by tests that feed synthetic events).
    bool handle_event(const SDL_Event& event, SceneTree& tree);
    /// Maps a window point to the drawn frame's pixels through the letterbox.
    Vec2 window_to_frame(Vec2 window_point) const;

  private:
    int touch_index(long long touch_id, long long finger_id, bool allocate);
    void release_touch(long long touch_id, long long finger_id);
    void pad_key(SceneTree& tree, const char* key, bool pressed);
    void pad_added(int device_index);
    void pad_removed(SceneTree& tree, int instance_id);
    void pad_axis(SceneTree& tree, const SDL_ControllerAxisEvent& axis);

    bool headless_ = true;
    bool owns_video_ = false;
    Vec2 frame_size_;
    float density_ = 1.0f;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Canvas> canvas_;
    CanvasRenderer tree_renderer_;
    SceneTree* last_tree_ = nullptr;
    bool frame_pending_ = false;
    std::map<std::pair<long long, long long>, int> touches_;
    std::map<std::string, bool> pad_axes_;
    std::map<int, _SDL_GameController*> pads_;  // open controllers by joystick instance id
};

/// Makes the platform the configuration asks for and publishes its frame size; null when none can be made.
std::unique_ptr<Platform> make_platform(const AppConfig& config);

}  // namespace engine
