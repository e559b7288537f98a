#include "engine/draw/sdl_platform.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/png_file.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_render_backend.hpp"
#include "engine/draw/software_render_backend.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/draw/x11_window.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/touch_screen_button.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's back gesture or button: the same key a phone's back button gives.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}
#endif

namespace engine {

namespace {

// Pictures switch to their double raster once the frame is this much larger than the reference screen.
constexpr float k_high_res_ratio = 1.25f;
constexpr Sint16 k_stick_dead_zone = 16000;

// Without a kernel graphics device any OpenGL on offer can only be an emulation on the processor; asking
// for it would map a shader compiler of some fifty megabytes only to turn it down.
bool may_have_graphics_processor() {
#ifdef __linux__
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return true;  // the player chose a renderer
    std::error_code ec;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl"})
        if (std::filesystem::exists(device, ec)) return true;
    return false;
#else
    return true;
#endif
}

// True when SDL settled on a driver that shows nothing although nobody asked for one: there is no display.
bool chose_invisible_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return false;
    // The hint reads the SDL_VIDEODRIVER variable too.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !(asked && std::string(asked).find(name) != std::string::npos);
}

bool is_fullscreen_key(const SDL_KeyboardEvent& k) {
    if (k.keysym.sym == SDLK_F11) return true;
    return (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
}

}  // namespace

SdlPlatform::SdlPlatform(const AppConfig& config)
    : headless_(config.headless),
      pixels_(static_cast<float>(config.width > 0 ? config.width : 1920),
              static_cast<float>(config.height > 0 ? config.height : 1080)),
      logical_(logical_frame_for(pixels_)) {
    fullscreen_ = config.fullscreen;
    if (headless_) {
        if (!make_frame_surface()) return;
        backend_ = std::make_unique<SoftwareRenderBackend>(frame_);
    } else if (!open_window(config)) {
        return;
    }
    canvas_ = std::make_unique<Canvas>(*backend_, pixels_);
}

WindowPlace SdlPlatform::first_place(const AppConfig& config) const {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        SDL_GetDisplayBounds(0, &usable);
    const WindowPlace area{usable.x, usable.y, usable.w, usable.h};
    // A size the player gave wins, even one larger than the screen.
    if (config.size_given || area.w <= 0 || area.h <= 0)
        return {area.x + (area.w - config.width) / 2, area.y + (area.h - config.height) / 2, config.width,
                config.height};
    std::vector<WindowPlace> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
    }
    if (config.window_place_file.empty()) return WindowPlace::fitted(area);
    return WindowPlace::opening(config.window_place_file, displays, area);
}

bool SdlPlatform::open_window(const AppConfig& config) {
    // Touches and the mouse arrive through one path: the mouse makes touch events, touches make no mouse
    // ones.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Desktops tie a window to its launcher entry by this class; SDL reads it from the environment when the
    // video starts. A class the user set stays.
    if (!config.window_class.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.window_class.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.window_class.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log_line(std::string("Cannot start the video: ") + SDL_GetError());
        return false;
    }
    owns_video_ = true;
    if (chose_invisible_driver()) {
        // Checked before the renderer, whose own lines would speak of a missing graphics processor.
        log_line("No display to open a window on");
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    windowed_place_ = first_place(config);
    const WindowPlace& at = windowed_place_;
    window_ = SDL_CreateWindow(config.title.c_str(), at.x, at.y, at.w, at.h, flags);
    if (!window_) {
        log_line(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    if (may_have_graphics_processor())
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && renders_in_software(renderer_)) {
        // A "hardware" renderer that rasterises on the processor costs many cores for what our own rasteriser
        // does on one.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) {
        // Our rasteriser draws straight into the window's own pixels: SDL would show them through that same
        // emulated OpenGL, and a renderer of its own would copy each frame twice more on the way.
        own_rasteriser_ = true;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_StopTextInput();
    TouchScreenButton::touchscreen_present = SDL_GetNumTouchDevices() > 0;
    read_output_size();
    // With --fullscreen the window already has the desktop's shape: the frame follows it.
    logical_ = logical_frame_for(pixels_);
    if (own_rasteriser_) {
        log_line("No graphics processor: drawing with the built-in rasteriser");
        if (!make_frame_surface()) return false;
        backend_ = std::make_unique<SoftwareRenderBackend>(frame_);
    } else {
        backend_ = std::make_unique<SdlRenderBackend>(renderer_);
    }
    return true;
}

bool SdlPlatform::make_frame_surface() {
    if (frame_ && !frame_is_window_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    frame_is_window_ = false;
    window_surface_ = nullptr;
    const int w = static_cast<int>(pixels_.x), h = static_cast<int>(pixels_.y);
    if (window_) {
        // Made again after every change of size, which invalidates the last one.
        window_surface_ = SDL_GetWindowSurface(window_);
        if (!window_surface_) {
            log_line(std::string("Cannot reach the window's pixels: ") + SDL_GetError());
            return false;
        }
        // A window of 32-bit pixels in our order (the alpha byte is ignored) is drawn into directly.
        const Uint32 format = window_surface_->format->format;
        if ((format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) &&
            window_surface_->w == w && window_surface_->h == h) {
            frame_ = window_surface_;
            frame_is_window_ = true;
            return true;
        }
    }
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame_) {
        log_line(std::string("Cannot make the off-screen frame: ") + SDL_GetError());
        return false;
    }
    if (window_surface_) SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlPlatform::read_output_size() {
    int ow = 0, oh = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    else if (SDL_Surface* pixels = window_ ? SDL_GetWindowSurface(window_) : nullptr)
        ow = pixels->w, oh = pixels->h;
    if (ow > 0 && oh > 0) pixels_ = {static_cast<float>(ow), static_cast<float>(oh)};
}

void SdlPlatform::window_resized() {
    const Vec2 before = pixels_;
    read_output_size();
    // The picture rescales at once; a new shape of frame waits for the next scene, with bars meanwhile.
    Viewport::get().request_size(logical_frame_for(pixels_));
    if (pixels_ == before || !canvas_) return;
    if (own_rasteriser_) {
        canvas_.reset();
        backend_.reset();
        if (!make_frame_surface()) return;
        backend_ = std::make_unique<SoftwareRenderBackend>(frame_);
        canvas_ = std::make_unique<Canvas>(*backend_, pixels_);
    } else {
        canvas_->set_frame_size(pixels_);
    }
}

SdlPlatform::~SdlPlatform() {
    canvas_.reset();
    backend_.reset();
    if (renderer_) {
        Texture::forget_renderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (frame_ && !frame_is_window_) SDL_FreeSurface(frame_);
    if (window_) SDL_DestroyWindow(window_);
    if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

Vec2 SdlPlatform::window_to_logical(Vec2 p) const {
    int ww = static_cast<int>(pixels_.x), wh = static_cast<int>(pixels_.y);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return p;
    // Window points to picture pixels (they differ on high-density screens), then through the bars.
    const Vec2 px{p.x * pixels_.x / static_cast<float>(ww), p.y * pixels_.y / static_cast<float>(wh)};
    return fit_frame(Viewport::get().size(), pixels_).to_logical(px);
}

Vec2 SdlPlatform::window_to_logical_motion(Vec2 d) const {
    return window_to_logical(d) - window_to_logical({0.0f, 0.0f});
}

int SdlPlatform::touch_index(long long touch_id, long long finger_id, bool allocate) {
    auto key = std::make_pair(touch_id, finger_id);
    if (auto it = touches_.find(key); it != touches_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free index, so the first finger (or the mouse) is always 0.
    int index = 0;
    for (bool taken = true; taken; ++index) {
        taken = false;
        for (const auto& [k, v] : touches_)
            if (v == index) taken = true;
        if (!taken) break;
    }
    touches_[key] = index;
    return index;
}

void SdlPlatform::release_touch(long long touch_id, long long finger_id) {
    touches_.erase({touch_id, finger_id});
}

void SdlPlatform::pad_key(SceneTree& tree, const char* key, bool pressed) {
    tree.push_input(std::make_unique<InputEventKey>(key, pressed, false));
}

void SdlPlatform::pad_added(int device_index) {
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) {
        log_line(std::string("Cannot open the gamepad: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL counts the opens
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log_line(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlPlatform::pad_removed(SceneTree& tree, int instance_id) {
    auto it = pads_.find(instance_id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    log_line("Gamepad disconnected");
    // Nothing stays pushed by a controller that is gone.
    for (const char* axis : {k_pad_left_x, k_pad_left_y, k_pad_left_trigger, k_pad_right_trigger})
        tree.push_input(std::make_unique<InputEventJoypadMotion>(axis, 0.0f));
    for (auto& [key, held] : pad_axes_) {
        if (held) pad_key(tree, key.c_str(), false);
        held = false;
    }
}

void SdlPlatform::pad_axis(SceneTree& tree, const SDL_ControllerAxisEvent& axis) {
    const float value = std::clamp(static_cast<float>(axis.value) / 32767.0f, -1.0f, 1.0f);
    const char* name = nullptr;
    const char* neg = nullptr;
    const char* pos = nullptr;
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            name = k_pad_left_x, neg = "Pad Left", pos = "Pad Right";
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            name = k_pad_left_y, neg = "Pad Up", pos = "Pad Down";
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            name = k_pad_left_trigger, pos = "Pad Left Trigger";
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            name = k_pad_right_trigger, pos = "Pad Right Trigger";
            break;
        default:
            return;
    }
    tree.push_input(std::make_unique<InputEventJoypadMotion>(name, value));
    // The stick doubles as the d-pad and a trigger as a button: crossing the dead zone presses, coming
    // back releases.
    for (auto [key, on] :
         {std::pair{neg, axis.value < -k_stick_dead_zone}, std::pair{pos, axis.value > k_stick_dead_zone}}) {
        if (!key) continue;
        bool& held = pad_axes_[key];
        if (held != on) pad_key(tree, key, on);
        held = on;
    }
}

bool SdlPlatform::poll(SceneTree& tree) {
    last_tree_ = &tree;
    if (headless_) return true;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handle_event(e, tree)) open = false;
    return open;
}

bool SdlPlatform::handle_event(const SDL_Event& e, SceneTree& tree) {
    // Fingers come in fractions of the window.
    auto window_point = [&](float nx, float ny) {
        int ww = static_cast<int>(pixels_.x), wh = static_cast<int>(pixels_.y);
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        return window_to_logical({nx * static_cast<float>(ww), ny * static_cast<float>(wh)});
    };
    switch (e.type) {
        case SDL_QUIT:
            tree.notify_all(Notification::QuitRequest);
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::get().release_all();
                tree.notify_all(Notification::FocusOut);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                tree.notify_all(Notification::FocusIn);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_resized();
                window_placed();
            } else if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                window_placed();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Input::get().release_all();
            tree.notify_all(Notification::FocusOut);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            tree.notify_all(Notification::FocusIn);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            if (is_fullscreen_key(e.key)) {
                if (down && !e.key.repeat) {
                    toggle_fullscreen();
                    if (fullscreen_toggled) fullscreen_toggled(is_fullscreen());
                }
                break;
            }
            if (e.key.keysym.sym == SDLK_AC_BACK) {
                if (down && !e.key.repeat) tree.notify_all(Notification::GoBackRequest);
                break;
            }
            tree.push_input(std::make_unique<InputEventKey>(key_name(e.key.keysym), down, e.key.repeat != 0));
            break;
        }
        case SDL_TEXTINPUT:
            Gui::get(tree).text_input(e.text.text);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int index = touch_index(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (index < 0) break;
            if (!down) release_touch(e.tfinger.touchId, e.tfinger.fingerId);
            tree.push_input(
                std::make_unique<InputEventScreenTouch>(index, down, window_point(e.tfinger.x, e.tfinger.y)));
            break;
        }
        case SDL_FINGERMOTION: {
            int index = touch_index(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (index < 0) break;
            Vec2 now = window_point(e.tfinger.x, e.tfinger.y);
            Vec2 before = window_point(e.tfinger.x - e.tfinger.dx, e.tfinger.y - e.tfinger.dy);
            tree.push_input(std::make_unique<InputEventScreenDrag>(index, now, now - before));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            tree.push_input(std::make_unique<InputEventMouseButton>(
                e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                window_to_logical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            tree.push_input(std::make_unique<InputEventMouseMotion>(
                window_to_logical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}),
                window_to_logical_motion(
                    {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)})));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            int button = e.wheel.y > 0 ? 4 : 5;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Vec2 at = window_to_logical({static_cast<float>(mx), static_cast<float>(my)});
            tree.push_input(std::make_unique<InputEventMouseButton>(button, true, at));
            tree.push_input(std::make_unique<InputEventMouseButton>(button, false, at));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            pad_added(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_removed(tree, e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const char* key = nullptr;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    key = "Pad Left";
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    key = "Pad Right";
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    key = "Pad Up";
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    key = "Pad Down";
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    key = "Pad A";
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    key = "Pad B";
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    key = "Pad X";
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    key = "Pad Y";
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    key = "Pad Start";
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    // Back is the system's back request, as a phone's back button.
                    if (down) tree.notify_all(Notification::GoBackRequest);
                    break;
                default:
                    break;
            }
            if (key) pad_key(tree, key, down);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            pad_axis(tree, e.caxis);
            break;
        default:
            break;
    }
    return true;
}

void SdlPlatform::toggle_fullscreen() {
    set_fullscreen(!is_fullscreen());
}

void SdlPlatform::set_fullscreen(bool on) {
    fullscreen_ = on;
    if (!window_ || on == is_fullscreen()) return;
    if (on) window_placed();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nothing gives the old size and place back.
    if (!on) {
        SDL_SetWindowSize(window_, windowed_place_.w, windowed_place_.h);
        SDL_SetWindowPosition(window_, windowed_place_.x, windowed_place_.y);
    }
    // Where nobody acts on the request, SDL already counts the new size as the window's, but the X window
    // keeps its old one: it is moved and sized by hand, so the picture is drawn for the size it has.
    if (X11Window::placed_by_hand(window_)) {
        SDL_Rect display{0, 0, 0, 0};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
        X11Window::place(window_,
                         on ? WindowPlace{display.x, display.y, display.w, display.h} : windowed_place_);
    }
    window_resized();
}

void SdlPlatform::window_placed() {
    // Fullscreen fills the display; the place to remember is the window's before it.
    if (!window_ || is_fullscreen()) return;
    WindowPlace now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
    if (now.w > 0 && now.h > 0) windowed_place_ = now;
}

bool SdlPlatform::is_fullscreen() const {
    if (!window_) return fullscreen_;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::draw(SceneTree& tree) {
    last_tree_ = &tree;
    if (!canvas_) return;
    // Headless runs step thousands of frames that nobody sees: those wait until a screenshot asks.
    if (headless_ && !draw_every_frame) {
        frame_pending_ = true;
        return;
    }
    tree_renderer_.draw_tree(tree, *canvas_, background);
    frame_pending_ = false;
    if (window_) present();
}

void SdlPlatform::present() {
    if (own_rasteriser_) {
        if (!frame_is_window_ && frame_ && window_surface_)
            SDL_BlitSurface(frame_, nullptr, window_surface_, nullptr);
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_RenderPresent(renderer_);
    }
    if (!presented_) {
        // Start-up is measured to here, where the player first sees the game, not to the exit.
        presented_ = true;
        log_line("First frame presented");
    }
    if (own_rasteriser_) pace();
}

void SdlPlatform::pace() {
    // A software present does not wait for the display, so the loop would spin a core on frames nobody sees.
    using clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto now = clock::now();
    if (next_present_ > now) {
        std::this_thread::sleep_for(next_present_ - now);
        now = clock::now();
    }
    next_present_ = std::max(next_present_ + period, now);
}

SDL_Surface* SdlPlatform::frame_surface() {
    if (!headless_) return nullptr;
    if (frame_pending_ && last_tree_ && canvas_) {
        tree_renderer_.draw_tree(*last_tree_, *canvas_, background);
        frame_pending_ = false;
    }
    return frame_;
}

bool SdlPlatform::save_screenshot(const std::string& path) {
    if (headless_) return save_png(frame_surface(), path);
    // The built-in rasteriser keeps the frame it presented.
    if (own_rasteriser_ && frame_) return save_png(frame_, path);
    if (!last_tree_) return false;
    // The window's back buffer is gone after presenting: draw the same tree once more in memory.
    AppConfig off;
    off.headless = true;
    off.width = static_cast<int>(pixels_.x);
    off.height = static_cast<int>(pixels_.y);
    SdlPlatform offscreen(off);
    offscreen.background = background;
    offscreen.draw_every_frame = true;
    offscreen.draw(*last_tree_);
    return offscreen.save_screenshot(path);
}

const char* SdlPlatform::key_name(const SDL_Keysym& key) {
    // By the key's place on the keyboard: W, A, S, D, P, K, R, M and Q stay where they are on any layout (a
    // Russian one sends Cyrillic letters for them). A key without a known place keeps its own name.
    const char* by_place = SDL_GetScancodeName(key.scancode);
    return by_place && *by_place ? by_place : SDL_GetKeyName(key.sym);
}

bool SdlPlatform::renders_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    // An OpenGL renderer can still be a processor emulating one; its own name says so.
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int k_gl_renderer = 0x1F01;
    const unsigned char* text = get_string(k_gl_renderer);
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

std::unique_ptr<Platform> make_platform(const AppConfig& config) {
    auto platform = std::make_unique<SdlPlatform>(config);
    if (!platform->ok()) return nullptr;
    Viewport::get().set_size(platform->logical_size());
    const FrameFit fit = fit_frame(platform->logical_size(), platform->pixel_size());
    ResourceLoader::get().set_high_resolution(fit.scale > k_high_res_ratio);
    return platform;
}

}  // namespace engine
