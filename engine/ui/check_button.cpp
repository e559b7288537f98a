/*
 * Draws a left-aligned caption through `Button` and a switch at the right edge, with the position
 * of its knob and the colour of its track following the toggle state.
 */
#include "engine/ui/check_button.hpp"

#include "engine/draw/font.hpp"

namespace engine {

namespace {
constexpr float k_switch_w = 84.0f;
constexpr float k_switch_h = 44.0f;
constexpr float k_gap = 16.0f;
}  // namespace

CheckButton::CheckButton(std::string name) : Button(std::move(name)) {
    toggle_mode = true;
    flat = true;
    align = HAlign::Left;
}

Vec2 CheckButton::get_minimum_size() const {
    // The base size covers caption, icon and box; the switch and its gap widen it, so the caption
    // does not run under the switch.
    Vec2 s = Button::get_minimum_size();
    return {s.x + k_switch_w + k_gap, std::max(s.y, k_switch_h)};
}

void CheckButton::draw(Canvas& canvas) {
    Vec2 size = get_size();
    Button::draw(canvas);
    float x = size.x - k_switch_w, y = std::floor((size.y - k_switch_h) * 0.5f);
    bool on = is_pressed();
    Color track = on ? get_color("check_on") : get_color("check_off");
    if (disabled) track = track * Color{1, 1, 1, 0.5f};
    float r = k_switch_h * 0.5f;
    canvas.draw_circle({x + r, y + r}, r, track);
    canvas.draw_circle({x + k_switch_w - r, y + r}, r, track);
    canvas.draw_rect({x + r, y, k_switch_w - 2 * r, k_switch_h}, track);
    // With a radius of 22, the knob's centre sits at x + 22 when off and x + 62 when on.
    float knob_x = on ? x + k_switch_w - r : x + r;
    canvas.draw_circle({knob_x, y + r}, r - 5.0f, get_color("grabber"));
}

}  // namespace engine
