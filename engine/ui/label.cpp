/*
 * Lays out one text and draws it aligned, wrapped, shrunk or partly revealed. The options are
 * plain public fields with no change notice, so layout() copies them into the shared layout_ on
 * each call, and measuring and drawing start from it. placement() then picks the lines to show and
 * the block's corner, while get_fit_scale() and fit_anchor() say how far to shrink and about which
 * point. get_text_rect and draw must apply the same placement and scale, or the reported rectangle
 * drifts from the picture.
 */
#include "engine/ui/label.hpp"

#include "engine/ui/text_source.hpp"

namespace engine {

Label::Label(std::string name) : Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
}

void Label::set_text(std::string text) {
    text_ = std::move(text);
}

const std::string& Label::get_shown_text() const {
    const std::string& shown = auto_translate ? shown_text(text_) : text_;
    if (!uppercase) return shown;
    // Kept in a member because a reference is returned; the next call overwrites it, so copy the
    // result to keep it.
    shown_ = to_upper_utf8(shown);
    return shown_;
}

// Sets up and returns the same object each time, so a reference held across another call, as in
// draw, still fits while the fields are unchanged.
TextLayout& Label::layout() const {
    layout_.set_font(get_font());
    layout_.set_text(get_shown_text());
    // A wrapping label wraps at its box's width, taken from the anchors alone so that the text's size never
    // feeds back into it; other labels lay out unbounded and are placed in the box afterwards.
    float width = 0.0f;
    if (autowrap) {
        float span = offset_right - offset_left;
        // Anchors 0 and 1 in a parent 400 wide with offsets 10 and -10 give -20 + 400 = 380. Equal
        // anchors leave the offsets alone to set the span.
        if (anchor_right != anchor_left) span += (anchor_right - anchor_left) * get_parent_area_size().x;
        width = std::max(span, rect_min_size.x);
    }
    layout_.set_width(width, autowrap);
    layout_.set_align(align);
    layout_.set_line_spacing(line_spacing);
    return layout_;
}

int Label::get_total_character_count() const {
    return layout().char_count();
}

int Label::get_line_count() const {
    return layout().line_count();
}

float Label::get_line_height() const {
    return layout().line_step();
}

float Label::get_fit_scale() const {
    if (!shrink_to_fit || autowrap) return 1.0f;
    const float wide = layout().size().x;
    const float room = get_size().x;
    // Text that fits is not enlarged, and the zero tests keep the division sound. A text 125 wide
    // in a box of 100 gives 0.8.
    if (wide <= room || wide <= 0.0f || room <= 0.0f) return 1.0f;
    return room / wide;
}

void Label::set_visible_characters(int count) {
    // The setter called last decides: this one and set_percent_visible switch by_percent_ in
    // opposite ways.
    visible_chars_ = count;
    by_percent_ = false;
}

void Label::set_percent_visible(float fraction) {
    percent_ = clamp(fraction, 0.0f, 1.0f);
    by_percent_ = true;
}

float Label::get_percent_visible() const {
    if (by_percent_) return percent_;
    int total = get_total_character_count();
    // A negative count shows all, and a text with nothing to reveal counts as fully shown instead
    // of dividing by zero; 5 of 20 gives 0.25.
    if (visible_chars_ < 0 || total == 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(visible_chars_) / static_cast<float>(total));
}

Vec2 Label::get_minimum_size() const {
    TextLayout& l = layout();
    Vec2 s = l.size();
    int lines = l.line_count();
    if (max_lines_visible >= 0 && lines > max_lines_visible) {
        // The gap after the last line is taken off: 2 lines at a step of 24 with spacing 4 need
        // 44. A limit of 0 still reserves one line.
        int shown = std::max(max_lines_visible, 1);
        s.y = static_cast<float>(shown) * l.line_step() - line_spacing;
    }
    // A wrapping label may be as narrow as its box, and a shrinking one keeps its box: they only need the
    // height of their lines.
    if (autowrap || shrink_to_fit) s.x = 0.0f;
    return s;
}

Label::Placement Label::placement() const {
    TextLayout& l = layout();
    Vec2 size = get_size();
    int first = std::max(lines_skipped, 0);
    // With 6 lines, 2 skipped and a limit of 3, four remain and three are shown. Skipping past the
    // end gives 0, not a negative count.
    int shown_lines = std::max(l.line_count() - first, 0);
    if (max_lines_visible >= 0) shown_lines = std::min(shown_lines, max_lines_visible);
    float block = static_cast<float>(shown_lines) * l.line_step() - (shown_lines > 0 ? line_spacing : 0);
    float y = 0.0f;
    // Goes negative when the block is taller than the box, which then spills over both top and
    // bottom.
    if (valign == VAlign::Center) y = std::floor((size.y - block) * 0.5f);
    if (valign == VAlign::Bottom) y = size.y - block;
    float x = 0.0f;
    // A wrapping layout already aligns its lines within its own width, so a shift here would apply
    // the alignment twice.
    if (!autowrap) {
        if (align == HAlign::Center) x = std::floor((size.x - l.size().x) * 0.5f);
        if (align == HAlign::Right) x = size.x - l.size().x;
    }
    return {{x, y}, first, shown_lines};
}

Vec2 Label::fit_anchor() const {
    // A shrunk text keeps the edge it is aligned to: scaled about that edge, a left-aligned text never
    // slides past the box's right side.
    const Vec2 size = get_size();
    const float x = align == HAlign::Left ? 0.0f : align == HAlign::Right ? size.x : size.x * 0.5f;
    return {x, size.y * 0.5f};
}

Rect2 Label::get_text_rect() const {
    TextLayout& l = layout();
    const Placement at = placement();
    if (l.text().empty() || at.line_count <= 0 || get_percent_visible() <= 0.0f) return {};
    float left = 0.0f, right = 0.0f;
    bool any = false;
    for (int i = at.first_line; i < at.first_line + at.line_count; ++i) {
        const TextLayout::Line& line = l.lines()[static_cast<std::size_t>(i)];
        // An empty line covers nothing, so it must not stretch the span to its own left edge.
        if (line.width <= 0.0f) continue;
        left = any ? std::min(left, line.left) : line.left;
        right = any ? std::max(right, line.left + line.width) : line.left + line.width;
        any = true;
    }
    if (!any) return {};
    const float block = static_cast<float>(at.line_count) * l.line_step() - line_spacing;
    Rect2 r{{at.origin.x + left, at.origin.y}, {right - left, block}};
    const float fit = get_fit_scale();
    if (fit < 1.0f) {
        const Vec2 anchor = fit_anchor();
        // Right-aligned, 125 wide in a box of 100: x = 100 + (-25 - 100) * 0.8 = 0, and the width
        // becomes 100.
        r = {anchor + (r.position - anchor) * fit, r.size * fit};
    }
    return r;
}

void Label::draw(Canvas& canvas) {
    TextLayout& l = layout();
    if (l.text().empty()) return;
    int total = l.char_count();
    // The small addend saves a product that lands just under a whole number: 2.99999 counts as 3.
    // A negative visible_chars_ passes through and means all.
    int visible = by_percent_ ? static_cast<int>(std::floor(percent_ * static_cast<float>(total) + 1e-4f))
                              : visible_chars_;
    if (visible == 0) return;
    const Placement at = placement();
    std::shared_ptr<Font> outline = outline_size > 0 ? get_outline_font(outline_size) : nullptr;
    const float fit = get_fit_scale();
    const Transform2D own = canvas.get_transform();
    if (fit < 1.0f) {
        const Vec2 anchor = fit_anchor();
        // Maps p to anchor + (p - anchor) * fit, the same sum get_text_rect uses.
        canvas.set_transform(own * Transform2D{{fit, 0.0f}, {0.0f, fit}, anchor - anchor * fit});
    }
    l.draw(canvas, at.origin, get_color("font_color"), visible, at.first_line, max_lines_visible,
           outline.get(), get_color("font_outline_color"));
    // Whatever is drawn next on this canvas would otherwise be shrunk too.
    canvas.set_transform(own);
}

}  // namespace engine
