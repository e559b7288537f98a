/*
 * Splits a source string into paragraphs, each with its own alignment, and stacks them downwards.
 * The measuring and drawing methods first call parse(), which rebuilds the cached paragraphs only
 * when needed, and those that need sizes then call lay_out() to bring each paragraph's layout up
 * to date. The cache is mutable, so const methods fill it too.
 */
#include "engine/ui/rich_text_label.hpp"

#include "engine/ui/text_source.hpp"

#include <algorithm>

namespace engine {

namespace {

struct Tag {
    const char* open;
    const char* close;
    HAlign align;
};
constexpr Tag k_tags[] = {{"[center]", "[/center]", HAlign::Center},
                          {"[right]", "[/right]", HAlign::Right},
                          {"[left]", "[/left]", HAlign::Left}};

}  // namespace

RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) {}

// Copies the settings but not the cache, because each paragraph owns its layout through a
// unique_ptr. The copy starts with no paragraphs and parses on first use.
RichTextLabel::RichTextLabel(const RichTextLabel& other)
    : Control(other),
      bbcode_enabled(other.bbcode_enabled),
      line_spacing(other.line_spacing),
      source_(other.source_),
      percent_(other.percent_) {}

void RichTextLabel::set_bbcode(std::string text) {
    source_ = std::move(text);
}

void RichTextLabel::parse() const {
    const std::string& text = shown_text(source_);
    // Compares the text after translation, so a changed translation of the same key also causes a
    // new parse.
    if (text == parsed_from_ && parsed_bbcode_ == bbcode_enabled && !blocks_.empty()) return;
    parsed_from_ = text;
    parsed_bbcode_ = bbcode_enabled;
    blocks_.clear();
    // Adds one paragraph unless nothing is left after trimming. "A\n[center]B[/center]\nC" gives
    // "A", "B" and "C": the first break is trimmed from the end of "A\n", the second from the
    // front of "\nC".
    auto add = [&](HAlign a, std::string_view s) {
        // A tag starts and ends its own paragraph, so the line breaks around it belong to it.
        if (!s.empty() && s.front() == '\n' && !blocks_.empty()) s.remove_prefix(1);
        if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
        if (s.empty()) return;
        blocks_.push_back({a, std::string(s), std::make_unique<TextLayout>()});
    };
    if (!bbcode_enabled) {
        add(HAlign::Left, text);
        return;
    }
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t best = std::string_view::npos;
        const Tag* tag = nullptr;
        for (const Tag& t : k_tags) {
            size_t at = rest.find(t.open);
            // A tag that is not found yields npos, the largest size_t, so it can't win; the
            // earliest opening tag does.
            if (at < best) best = at, tag = &t;
        }
        if (!tag) {
            add(HAlign::Left, rest);
            break;
        }
        add(HAlign::Left, rest.substr(0, best));
        rest.remove_prefix(best + std::char_traits<char>::length(tag->open));
        size_t end = rest.find(tag->close);
        // With no closing tag, `end` is npos and the paragraph takes all the remaining text, after
        // which the loop must stop.
        add(tag->align, rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + std::char_traits<char>::length(tag->close));
    }
}

std::string RichTextLabel::get_parsed_text() const {
    parse();
    std::string out;
    for (const Block& b : blocks_) {
        if (!out.empty()) out += '\n';
        out += b.text;
    }
    return out;
}

int RichTextLabel::get_total_character_count() const {
    parse();
    int n = 0;
    for (const Block& b : blocks_) {
        b.layout->set_font(get_font());
        b.layout->set_text(b.text);
        n += b.layout->char_count();
    }
    return n;
}

float RichTextLabel::wrap_width() const {
    // From the anchors alone, so the text's height, which the width decides, never feeds back into it.
    float span = offset_right - offset_left;
    // Anchors 0 and 1 with offsets 10 and -10 in a parent 300 wide give -20 + 300 = 280.
    if (anchor_right != anchor_left) span += (anchor_right - anchor_left) * get_parent_area_size().x;
    return std::max(span, rect_min_size.x);
}

void RichTextLabel::lay_out(const Block& b) const {
    TextLayout& l = *b.layout;
    l.set_font(get_font());
    l.set_text(b.text);
    l.set_width(wrap_width(), true);
    l.set_align(b.align);
    l.set_line_spacing(line_spacing);
}

float RichTextLabel::get_content_height() const {
    parse();
    float h = 0.0f;
    for (const Block& b : blocks_) {
        lay_out(b);
        // Spacing is added after the last paragraph too, whereas get_text_rect() leaves that final
        // gap out.
        h += b.layout->size().y + line_spacing;
    }
    return h;
}

Rect2 RichTextLabel::get_text_rect() const {
    parse();
    if (percent_ <= 0.0f) return {};
    float left = 0.0f, right = 0.0f, bottom = 0.0f, y = 0.0f;
    bool any = false;
    for (const Block& b : blocks_) {
        lay_out(b);
        for (const TextLayout::Line& line : b.layout->lines()) {
            // Empty lines don't affect the left and right ends, but their height still counts
            // through the layout's size.
            if (line.width <= 0.0f) continue;
            left = any ? std::min(left, line.left) : line.left;
            right = any ? std::max(right, line.left + line.width) : line.left + line.width;
            any = true;
        }
        y += b.layout->size().y;
        bottom = y;
        y += line_spacing;
    }
    if (!any) return {};
    return {{left, 0.0f}, {right - left, bottom}};
}

Vec2 RichTextLabel::get_minimum_size() const {
    // As tall as its text at its width, so a column or a scroll area holding it makes room for all of it.
    return {0.0f, get_content_height()};
}

void RichTextLabel::draw(Canvas& canvas) {
    parse();
    int total = get_total_character_count();
    // Rounds down to whole characters: half of 9 shows 4. The small addend keeps a product just
    // under a whole number from losing one.
    int left = static_cast<int>(std::floor(percent_ * static_cast<float>(total) + 1e-4f));
    float y = 0.0f;
    for (const Block& b : blocks_) {
        TextLayout& l = *b.layout;
        lay_out(b);
        if (left <= 0) break;
        // `left` is what remains of the character budget: with 7 to show and paragraphs of 5 and
        // 4, the second is drawn with a limit of 2.
        l.draw(canvas, {0.0f, y}, get_color("font_color"), left);
        left -= l.char_count();
        y += l.size().y + line_spacing;
    }
}

}  // namespace engine
