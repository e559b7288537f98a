#include "engine/draw/sdl_platform.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_render_backend.hpp"
#include "engine/draw/software_render_backend.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/touch_screen_button.hpp"

namespace engine {

namespace {

// Pictures switch to their double raster once the frame is this much larger than the reference screen.
constexpr float k_high_res_ratio = 1.25f;
constexpr Sint16 k_stick_dead_zone = 16000;

bool is_fullscreen_key(const SDL_KeyboardEvent& k) {
    if (k.keysym.sym == SDLK_F11) return true;
    return (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT);
}

}  // namespace

SdlPlatform::SdlPlatform(const AppConfig& config)
    : headless_(config.headless),
      frame_size_(static_cast<float>(config.width > 0 ? config.width : 1920),
                  static_cast<float>(config.height > 0 ? config.height : 1080)) {
    const int w = static_cast<int>(frame_size_.x), h = static_cast<int>(frame_size_.y);
    fullscreen_ = config.fullscreen;
    if (headless_) {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!frame_) {
            log_line(std::string("Cannot make the off-screen frame: ") + SDL_GetError());
            return;
        }
        backend_ = std::make_unique<SoftwareRenderBackend>(frame_);
    } else {
        // Touches and the mouse arrive through one path: the mouse makes touch events, touches make no mouse
        // ones.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
            log_line(std::string("Cannot start the video: ") + SDL_GetError());
            return;
        }
        owns_video_ = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   flags);
        if (!window_) {
            log_line(std::string("Cannot open the window: ") + SDL_GetError());
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            log_line(std::string("Cannot make a renderer: ") + SDL_GetError());
            return;
        }
        // The drawn frame keeps its size; SDL letterboxes and scales it into the window.
        SDL_RenderSetLogicalSize(renderer_, w, h);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        density_ = std::min(static_cast<float>(ow) / frame_size_.x, static_cast<float>(oh) / frame_size_.y);
        SDL_StopTextInput();
        TouchScreenButton::touchscreen_present = SDL_GetNumTouchDevices() > 0;
        backend_ = std::make_unique<SdlRenderBackend>(renderer_);
    }
    canvas_ = std::make_unique<Canvas>(*backend_, frame_size_);
}

SdlPlatform::~SdlPlatform() {
    canvas_.reset();
    backend_.reset();
    if (renderer_) {
        Texture::forget_renderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (frame_) SDL_FreeSurface(frame_);
    if (window_) SDL_DestroyWindow(window_);
    if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

Vec2 SdlPlatform::window_to_frame(Vec2 p) const {
    if (!window_ || !renderer_) return p;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0) return p;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    float px = p.x * static_cast<float>(ow) / static_cast<float>(ww);
    float py = p.y * static_cast<float>(oh) / static_cast<float>(wh);
    return {px / sx - static_cast<float>(vp.x), py / sy - static_cast<float>(vp.y)};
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
    auto window_point = [&](float nx, float ny) {
        int ww = 0, wh = 0;
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        if (!window_) return Vec2{nx * frame_size_.x, ny * frame_size_.y};
        return window_to_frame({nx * static_cast<float>(ww), ny * static_cast<float>(wh)});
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
            tree.push_input(
                std::make_unique<InputEventKey>(SDL_GetKeyName(e.key.keysym.sym), down, e.key.repeat != 0));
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
                Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            tree.push_input(std::make_unique<InputEventMouseMotion>(
                Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)}));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            int button = e.wheel.y > 0 ? 4 : 5;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            Vec2 at = window_to_frame({static_cast<float>(mx), static_cast<float>(my)});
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
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    if (window_) SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlPlatform::frame_surface() {
    if (frame_pending_ && last_tree_ && canvas_) {
        tree_renderer_.draw_tree(*last_tree_, *canvas_, background);
        frame_pending_ = false;
    }
    return frame_;
}

bool SdlPlatform::save_screenshot(const std::string& path) {
    if (frame_) return IMG_SavePNG(frame_surface(), path.c_str()) == 0;
    if (!last_tree_) return false;
    // The window's back buffer is gone after presenting: draw the same tree once more in memory.
    AppConfig off;
    off.headless = true;
    off.width = static_cast<int>(frame_size_.x);
    off.height = static_cast<int>(frame_size_.y);
    SdlPlatform offscreen(off);
    offscreen.background = background;
    offscreen.draw_every_frame = true;
    offscreen.draw(*last_tree_);
    return offscreen.save_screenshot(path);
}

std::unique_ptr<Platform> make_platform(const AppConfig& config) {
    auto platform = std::make_unique<SdlPlatform>(config);
    if (!platform->ok()) return nullptr;
    Vec2 frame = platform->frame_size();
    Viewport::get().set_size(frame);
    float ratio = std::max(frame.x / 1920.0f, frame.y / 1080.0f) * std::max(platform->pixel_density(), 1.0f);
    ResourceLoader::get().set_high_resolution(ratio > k_high_res_ratio);
    return platform;
}

}  // namespace engine
