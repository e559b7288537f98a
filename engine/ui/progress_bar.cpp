/*
 * Paints a progress bar in layers: the "bg" style over the whole control, the "fg" style over the
 * filled share, then the centred percentage.
 */
#include "engine/ui/progress_bar.hpp"

#include "engine/draw/font.hpp"

namespace engine {

ProgressBar::ProgressBar(std::string name) : Range(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
    set_step(0.0);
}

Vec2 ProgressBar::get_minimum_size() const {
    Vec2 s = get_stylebox("bg").minimum_size();
    if (percent_visible) s.y = std::max(s.y, get_font()->line_height());
    return s;
}

void ProgressBar::draw(Canvas& canvas) {
    Vec2 size = get_size();
    get_stylebox("bg").draw(canvas, {{}, size});
    float w = static_cast<float>(get_as_ratio()) * size.x;
    if (w > 0.0f) {
        StyleBox fg = get_stylebox("fg");
        fg.bg_color = fg.bg_color * fill_color;
        // Rounding is capped at half the fill's width, so a fill 6 pixels wide gets a radius of at
        // most 3.
        fg.corner_radius = std::min(fg.corner_radius, w * 0.5f);
        fg.draw(canvas, {{}, {w, size.y}});
    }
    if (!percent_visible) return;
    // The small addend stops 0.29 * 100, which lands just under 29 in floating point, from being
    // floored to 28.
    int pct = static_cast<int>(std::floor(get_as_ratio() * 100.0 + 1e-6));
    percent_text_.clear();
    percent_text_ += std::to_string(pct);
    percent_text_ += '%';
    auto font = get_font();
    Vec2 ts = font->string_size(percent_text_);
    font->draw_string(
        canvas, {std::floor((size.x - ts.x) * 0.5f), std::floor((size.y - ts.y) * 0.5f) + font->ascent()},
        percent_text_, get_color("font_color"));
}

}  // namespace engine
