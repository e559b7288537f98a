#include "engine/ui/rich_text_label.hpp"

#include "engine/ui/text_source.hpp"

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
    if (text == parsed_from_ && parsed_bbcode_ == bbcode_enabled && !blocks_.empty()) return;
    parsed_from_ = text;
    parsed_bbcode_ = bbcode_enabled;
    blocks_.clear();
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
            if (at < best) best = at, tag = &t;
        }
        if (!tag) {
            add(HAlign::Left, rest);
            break;
        }
        add(HAlign::Left, rest.substr(0, best));
        rest.remove_prefix(best + std::char_traits<char>::length(tag->open));
        size_t end = rest.find(tag->close);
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

float RichTextLabel::get_content_height() const {
    parse();
    float width = get_size().x, h = 0.0f;
    for (const Block& b : blocks_) {
        b.layout->set_font(get_font());
        b.layout->set_text(b.text);
        b.layout->set_width(width, true);
        b.layout->set_line_spacing(line_spacing);
        h += b.layout->size().y + line_spacing;
    }
    return h;
}

Vec2 RichTextLabel::get_minimum_size() const {
    return {};
}

void RichTextLabel::draw(Canvas& canvas) {
    parse();
    Vec2 size = get_size();
    int total = get_total_character_count();
    int left = static_cast<int>(std::floor(percent_ * static_cast<float>(total) + 1e-4f));
    float y = 0.0f;
    for (const Block& b : blocks_) {
        TextLayout& l = *b.layout;
        l.set_font(get_font());
        l.set_text(b.text);
        l.set_width(size.x, true);
        l.set_align(b.align);
        l.set_line_spacing(line_spacing);
        if (left <= 0) break;
        l.draw(canvas, {0.0f, y}, get_color("font_color"), left);
        left -= l.char_count();
        y += l.size().y + line_spacing;
    }
}

}  // namespace engine
