/*
 * Turns a UTF-8 string into positioned characters grouped in lines, then into textured triangles.
 * Setters mark the layout dirty only when a value changes; the size, count and list queries and
 * drawing first run the layout, which rebuilds the character and line lists if needed. Lines refer
 * to characters by index range, so the two lists are filled together. Drawing walks them once for
 * each font page, reusing its vertex and index buffers.
 */
#include "engine/draw/text_layout.hpp"

#include "engine/draw/canvas.hpp"
#include "engine/draw/utf8.hpp"

namespace engine {

void TextLayout::set_font(std::shared_ptr<Font> font) {
    // The comparison has to come before the move, which replaces the old pointer.
    if (font != font_) dirty_ = true;
    font_ = std::move(font);
}

void TextLayout::set_text(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void TextLayout::set_width(float width, bool autowrap) {
    if (width == width_ && autowrap == autowrap_) return;
    width_ = width;
    autowrap_ = autowrap;
    dirty_ = true;
}

void TextLayout::set_align(HAlign align) {
    if (align != align_) dirty_ = true;
    align_ = align;
}

void TextLayout::set_line_spacing(float spacing) {
    if (spacing != spacing_) dirty_ = true;
    spacing_ = spacing;
}

Vec2 TextLayout::size() {
    relayout();
    return size_;
}

int TextLayout::line_count() {
    relayout();
    return static_cast<int>(lines_.size());
}

int TextLayout::char_count() {
    relayout();
    return static_cast<int>(placed_.size());
}

const std::vector<TextLayout::Line>& TextLayout::lines() {
    relayout();
    return lines_;
}

const std::vector<TextLayout::Placed>& TextLayout::placed() {
    relayout();
    return placed_;
}

float TextLayout::line_step() const {
    return (font_ ? font_->line_height() : 0.0f) + spacing_;
}

void TextLayout::end_line(int first, int end, float width) {
    // The left edge stays 0 until all lines are known, as alignment may depend on the widest one.
    lines_.push_back({first, end, width, 0.0f});
}

void TextLayout::relayout() {
    if (!dirty_) return;
    dirty_ = false;
    placed_.clear();
    lines_.clear();
    size_ = {};
    // Results are already cleared, so without a font the queries report zero size and no lines.
    if (!font_) return;
    Font& f = *font_;
    const bool wrap = autowrap_ && width_ > 0.0f;
    float x = 0.0f;
    int line_start = 0, last_space = -1, line = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < text_.size();) {
        char32_t cp = utf8_next(text_, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            // Line breaks are never placed, so they take no index and do not count towards partial
            // reveal.
            end_line(line_start, static_cast<int>(placed_.size()), x);
            line_start = static_cast<int>(placed_.size());
            x = 0.0f;
            // No kerning applies across a line break.
            prev = 0;
            last_space = -1;
            ++line;
            continue;
        }
        float advance = f.glyph(cp).advance;
        float kern = prev ? f.kerning(prev, cp) : 0.0f;
        int count = static_cast<int>(placed_.size());
        // A space never starts a wrap, and a line must hold a character before it can break, so a
        // glyph wider than the box still gets placed.
        if (wrap && cp != ' ' && count > line_start && x + kern + advance > width_) {
            if (last_space >= line_start && last_space + 1 < count) {
                // Move the last word down: everything after the last space starts the new line.
                float shift = placed_[last_space + 1].x;
                // With width 50 and advances of 10 without kerning, "abc def" overflows at "e":
                // the upper line ends with width 30, "d" moves from 40 to 0, and the pen goes from
                // 50 to 10.
                end_line(line_start, last_space + 1, placed_[last_space].x);
                for (int k = last_space + 1; k < count; ++k) {
                    placed_[k].x -= shift;
                    placed_[k].line = line + 1;
                }
                x -= shift;
                line_start = last_space + 1;
            } else if (last_space == count - 1 && last_space >= line_start) {
                // The overflowing character directly follows a space, so there is nothing to move
                // down.
                end_line(line_start, count, placed_[last_space].x);
                line_start = count;
                x = 0.0f;
                kern = 0.0f;
            } else {
                // No space on this line to break at, so the word itself is split here.
                end_line(line_start, count, x);
                line_start = count;
                x = 0.0f;
                kern = 0.0f;
            }
            last_space = -1;
            ++line;
        }
        x += kern;
        placed_.push_back({cp, x, line});
        if (cp == ' ') last_space = static_cast<int>(placed_.size()) - 1;
        x += advance;
        prev = cp;
    }
    // The last line has no break to close it; an empty text therefore still has one line.
    end_line(line_start, static_cast<int>(placed_.size()), x);
    // Trailing spaces do not count towards a line's width.
    for (Line& l : lines_) {
        int e = l.end;
        while (e > l.first && placed_[e - 1].cp == ' ') --e;
        // The width is measured again from the last character that is not a space; a line of
        // spaces only gets 0.
        if (e < l.end) l.width = e > l.first ? placed_[e - 1].x + f.glyph(placed_[e - 1].cp).advance : 0.0f;
    }
    float widest = 0.0f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    // Without a set width, lines align against the widest one.
    float box = width_ > 0.0f ? width_ : widest;
    for (Line& l : lines_) {
        // Rounding down keeps the left edge whole: a 45 wide line in a box of 100 starts at 27,
        // not 27.5.
        if (align_ == HAlign::Center) l.left = std::floor((box - l.width) * 0.5f);
        if (align_ == HAlign::Right) l.left = box - l.width;
    }
    float n = static_cast<float>(lines_.size());
    // Spacing goes between lines only: 3 lines of height 20 with spacing 4 give 68.
    size_ = {widest, n * f.line_height() + std::max(n - 1.0f, 0.0f) * spacing_};
}

void TextLayout::draw(Canvas& canvas, Vec2 origin, Color color, int visible_chars, int first_line,
                      int max_lines, Font* outline, Color outline_color) {
    relayout();
    if (!font_ || placed_.empty()) return;
    // The outline goes first so that the fill is drawn over it.
    if (outline && outline->outline() > 0)
        emit_quads(canvas, *outline, origin, outline_color, visible_chars, first_line, max_lines);
    emit_quads(canvas, *font_, origin, color, visible_chars, first_line, max_lines);
}

void TextLayout::emit_quads(Canvas& canvas, Font& font, Vec2 origin, Color color, int visible_chars,
                            int first_line, int max_lines) {
    const int last_line = max_lines < 0 ? static_cast<int>(lines_.size()) : first_line + max_lines;
    const float step = line_step();
    // Taken from the main font even in the outline pass, so both passes share one baseline.
    const float ascent = font_->ascent();
    // Glyphs are made (and pages added) before drawing, so every page exists when batches are cut.
    for (const Placed& p : placed_) font.glyph(p.cp);
    // One draw call takes one texture, so glyphs are batched by page.
    for (int page = 0; page < font.page_count(); ++page) {
        vertices_.clear();
        indices_.clear();
        for (int li = std::max(first_line, 0); li < last_line && li < static_cast<int>(lines_.size()); ++li) {
            const Line& line = lines_[li];
            // The first requested line sits at the origin, whatever its index.
            float baseline = origin.y + static_cast<float>(li - first_line) * step + ascent;
            for (int k = line.first; k < line.end; ++k) {
                // The index runs over the whole text, so characters on skipped lines use up the
                // limit too.
                if (visible_chars >= 0 && k >= visible_chars) break;
                const Placed& p = placed_[k];
                const Font::Glyph& g = font.glyph(p.cp);
                if (g.page != page) continue;
                Vec2 a = Vec2{origin.x + line.left + p.x, baseline} + g.offset;
                Vec2 e = a + g.source.size;
                const Texture& tex = font.page(page);
                float iw = 1.0f / static_cast<float>(tex.pixel_width());
                float ih = 1.0f / static_cast<float>(tex.pixel_height());
                float u0 = g.source.position.x * iw, v0 = g.source.position.y * ih;
                float u1 = g.source.end().x * iw, v1 = g.source.end().y * ih;
                int base = static_cast<int>(vertices_.size());
                vertices_.push_back({a, color, {u0, v0}});
                vertices_.push_back({{e.x, a.y}, color, {u1, v0}});
                vertices_.push_back({e, color, {u1, v1}});
                vertices_.push_back({{a.x, e.y}, color, {u0, v1}});
                // Two triangles share the corner diagonal; the second quad, with base 4, adds 4,
                // 5, 6, 4, 6, 7.
                for (int q : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + q);
            }
        }
        if (!indices_.empty())
            canvas.draw_triangles(&font.page(page), vertices_.data(), static_cast<int>(vertices_.size()),
                                  indices_.data(), static_cast<int>(indices_.size()));
    }
}

}  // namespace engine
