#include "background/background_parallax.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/parallax_layer.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/viewport.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr engine::Vec2 k_reference_screen{1920.0f, 1080.0f};
// The overlay never gets brighter than this; the published visibility is the brightness over it.
constexpr double k_max_brightness = 0.8;
// Above this brightness the overlay's opacity is no longer written, so the screen stays see-through.
constexpr double k_max_overlay_opacity = 0.65;
// With reduced flashing the flex effect only tints the screen softly, and slowly enough never to flash.
constexpr double k_gentle_max_brightness = 0.3;
constexpr double k_gentle_speed = 0.9;
// Share of the remaining difference the colour drifts per step.
constexpr double k_drift = 0.005;
// Balancing: the brightest channel is lifted to 1, and no channel stays more than this below another.
constexpr double k_spread = 0.4;
constexpr double k_min_channel = 0.1;
constexpr double k_start_target_share = 0.8;
constexpr BackgroundColor k_van_fight_target{1.2, 0.0, 0.0};

engine::Color tint_of(const BackgroundColor& c) {
    return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
}

// Stretches a sprite's picture over `size` units.
void fit_picture(engine::Sprite* sprite, engine::Vec2 size) {
    if (!sprite || !sprite->texture) return;
    const engine::Vec2 units = sprite->texture->get_size();
    if (units.x <= 0.0f || units.y <= 0.0f) return;
    sprite->scale = size / units;
}
}  // namespace

BackgroundParallax::BackgroundParallax(std::string name) : engine::ParallaxBackground(std::move(name)) {
    set_process(true);
}

engine::Sprite* BackgroundParallax::background_std() const {
    return get_node<engine::Sprite>("BackgroundLayer/BackgroundStd");
}
engine::Sprite* BackgroundParallax::stars() const {
    return get_node<engine::Sprite>("Particles/Stars");
}
engine::Sprite* BackgroundParallax::background_white() const {
    return get_node<engine::Sprite>("BackgroundWhite");
}
engine::Timer* BackgroundParallax::color_change_timer() const {
    return get_node<engine::Timer>("ColorChangeTimer");
}

BackgroundColor BackgroundParallax::balanced(BackgroundColor c) {
    double& r = c[0];
    double& g = c[1];
    double& b = c[2];
    const double top = std::max({r, g, b});
    if (top < 1.0) {
        r += 1.0 - top;
        g += 1.0 - top;
        b += 1.0 - top;
    }
    // Each channel in turn pulls the others up, using the values as they change.
    for (int lead = 0; lead < 3; ++lead)
        for (int other = 0; other < 3; ++other)
            if (other != lead && c[lead] - c[other] > k_spread) c[other] = c[lead] - k_spread;
    return c;
}

void BackgroundParallax::color_step() {
    GlobalState& g = G();
    BackgroundColor shown{curr_col_R, curr_col_G, curr_col_B};
    if (!g.FLEX_EFFECT_STARTED) shown = balanced(shown);
    g.BACKGROUND_COLORS = shown;
    curr_col_R += (fut_col_R - curr_col_R) * k_drift;
    curr_col_G += (fut_col_G - curr_col_G) * k_drift;
    curr_col_B += (fut_col_B - curr_col_B) * k_drift;
    if (engine::Sprite* picture = background_std())
        picture->modulate = tint_of({curr_col_R, curr_col_G, curr_col_B});
    if (engine::Sprite* s = stars(); s && !g.FLEX_EFFECT_COLORED_WHITE) s->modulate = tint_of(shown);
}

void BackgroundParallax::fut_col_gen() {
    G().SHOULD_COLORS_CHANGE = true;
    engine::Random& rng = engine::decor_rng();
    fut_col_R = rng.randf_range(k_min_channel, 1.0);
    fut_col_G = rng.randf_range(k_min_channel, 1.0);
    fut_col_B = rng.randf_range(k_min_channel, 1.0);
}

void BackgroundParallax::flex_effect_on() {
    // Each call restarts a fade; a fade-out left running would cancel this one out frame by frame.
    should_disable_flex_effect_colors = false;
    should_enable_flex_effect_colors = true;
    white_background_brightness = 0.0;
    curr_col_R = curr_col_G = curr_col_B = 1.0;
    fut_col_R = fut_col_G = fut_col_B = 1.0;
    color_step();
    if (engine::Timer* t = color_change_timer()) t->stop();
}

void BackgroundParallax::flex_effect_off() {
    should_enable_flex_effect_colors = false;
    should_disable_flex_effect_colors = true;
    fut_col_gen();
    if (engine::Timer* t = color_change_timer()) t->start();
}

void BackgroundParallax::van_fight_color_mode() {
    if (engine::Timer* t = color_change_timer()) t->stop();
    fut_col_R = k_van_fight_target[0];
    fut_col_G = k_van_fight_target[1];
    fut_col_B = k_van_fight_target[2];
}

void BackgroundParallax::normal_color_mode() {
    if (engine::Timer* t = color_change_timer()) t->start();
    fut_col_gen();
}

void BackgroundParallax::ready() {
    GlobalState& g = G();
    const engine::Vec2 screen = engine::screen_size();
    g.SCREEN_SIZE = screen;
    is_main_menu = get_parent() && get_parent()->get_name() == "StartScene";

    // The width decides the scale of everything drawn here; a larger screen scrolls its layers less.
    const float module_scale = screen.x / k_reference_screen.x;
    scale = {module_scale, module_scale};
    const float scroll_factor = (k_reference_screen.x * k_reference_screen.y) / (screen.x * screen.y);
    scroll_base_scale = {scroll_factor, scroll_factor};

    engine::Random& rng = engine::decor_rng();
    curr_col_R = rng.randf_range(k_min_channel, 1.0);
    curr_col_G = rng.randf_range(k_min_channel, 1.0);
    curr_col_B = rng.randf_range(k_min_channel, 1.0);
    fut_col_R = curr_col_R * k_start_target_share;
    fut_col_G = curr_col_G * k_start_target_share;
    fut_col_B = curr_col_B * k_start_target_share;
    color_step();

    if (engine::Timer* t = color_change_timer()) {
        t->timeout.connect(this, &BackgroundParallax::fut_col_gen);
        t->start();
    }
    g.WHITE_BACKGROUND_VISIBILLITY = white_background_brightness / k_max_brightness;

    if (engine::Sprite* picture = background_std()) {
        picture->flip_h = rng.randi_range(0, 1) == 1;
        picture->flip_v = rng.randi_range(0, 1) == 1;
    }
    if (is_main_menu) {
        place_for_menu(screen, module_scale);
    } else {
        place_for_run(screen, module_scale, scroll_factor);
    }
    // The overlay covers the frame; sizes here are in the module's units, which the module's scale stretches.
    if (engine::Sprite* white = background_white()) {
        white->centered = false;
        white->position = {};
        fit_picture(white, screen / module_scale);
        white->modulate.a = static_cast<float>(white_background_brightness);
    }
}

void BackgroundParallax::place_for_menu(engine::Vec2 screen, float module_scale) {
    // Squares as wide as the screen's diagonal, turning on the screen's centre, cover it at every angle.
    const float side = screen.length() / module_scale;
    const engine::Vec2 centre = screen * (0.5f / module_scale);
    const float start_angle = static_cast<float>(engine::decor_rng().randi_range(0, 359));
    engine::Sprite* pictures[] = {background_std(), stars()};
    std::shared_ptr<engine::Texture> menu_pictures[] = {menu_background_picture, menu_stars_picture};
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* sprite = pictures[i];
        if (!sprite) continue;
        if (menu_pictures[i]) sprite->texture = menu_pictures[i];
        sprite->centered = true;
        sprite->position = centre;
        sprite->set_rotation_degrees(start_angle);
        fit_picture(sprite, {side, side});
    }
}

void BackgroundParallax::place_for_run(engine::Vec2 screen, float module_scale, float scroll_factor) {
    // The layers scroll by a share of the camera's movement and grow with its zoom. The pictures are centred
    // so that a camera on the field's centre shows them centred at every zoom, the shared scroll offset
    // corrects for the module's scale, and each picture is large enough that the view, kept inside the
    // field by the camera's limits, never reaches an edge.
    auto* layer = get_node<engine::ParallaxLayer>("BackgroundLayer");
    const float m = std::clamp(layer ? layer->motion_scale.x : 1.0f, 0.01f, 1.0f);
    const engine::Vec2 half = screen * 0.5f;
    const engine::Vec2 residual = half * (module_scale * (1.0f - m + scroll_factor * m) - 1.0f);
    scroll_base_offset = residual * (-1.0f / (module_scale * m));
    const engine::Vec2 size{std::max(screen.x / module_scale, scroll_factor * m * screen.x),
                            std::max(screen.y / module_scale, scroll_factor * m * screen.y)};
    for (engine::Sprite* sprite : {background_std(), stars()}) {
        if (!sprite) continue;
        if (auto* parent = dynamic_cast<engine::ParallaxLayer*>(sprite->get_parent()))
            parent->motion_scale = {m, m};
        sprite->centered = true;
        sprite->position = half * (scroll_factor * m);
        fit_picture(sprite, size);
    }
}

void BackgroundParallax::tint_stars_grey() {
    if (engine::Sprite* s = stars()) {
        const auto grey = static_cast<float>(1.0 - white_background_brightness);
        s->modulate = {grey, grey, grey};
    }
}

void BackgroundParallax::process(double dt) {
    GlobalState& g = G();
    g.SHOULD_COLORS_CHANGE = !g.FLEX_EFFECT_COLORED_WHITE;
    color_step();
    // The published visibility stays within 0..1 although the fades overshoot their ends a little.
    g.WHITE_BACKGROUND_VISIBILLITY = std::clamp(white_background_brightness / k_max_brightness, 0.0, 1.0);
    engine::Sprite* white = background_white();
    const bool gentle = g.REDUCE_FLASHING;
    const double top = gentle ? k_gentle_max_brightness : k_max_brightness;
    const double speed = gentle ? k_gentle_speed : BRIGHTNESS_CHANGING_SPEED;
    if (should_enable_flex_effect_colors) {
        if (white && white_background_brightness <= k_max_overlay_opacity)
            white->modulate.a = static_cast<float>(white_background_brightness);
        const double before = white_background_brightness;
        white_background_brightness += speed * dt;
        if (gentle && before <= top) white_background_brightness = std::min(white_background_brightness, top);
        tint_stars_grey();
        if (white_background_brightness >= top) should_enable_flex_effect_colors = false;
    }
    if (should_disable_flex_effect_colors) {
        if (white && white_background_brightness <= k_max_overlay_opacity)
            white->modulate.a = static_cast<float>(white_background_brightness);
        white_background_brightness -= speed * dt;
        tint_stars_grey();
        if (white_background_brightness <= 0.0) should_disable_flex_effect_colors = false;
    }
    if (is_main_menu) {
        const auto turn = static_cast<float>(ROTATION_SPEED * dt);
        for (engine::Sprite* sprite : {background_std(), stars()})
            if (sprite) sprite->set_rotation_degrees(sprite->get_rotation_degrees() + turn);
    }
}

}  // namespace quorvel
