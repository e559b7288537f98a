#pragma once
// Lays a text out in lines (wrapping at spaces, aligned) once, then draws it in batches with no allocation.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/canvas.hpp"
#include "engine/draw/font.hpp"

namespace engine {

/// Horizontal alignment of text lines.
enum class HAlign { Left, Center, Right };
/// Vertical alignment of a text block in its box.
enum class VAlign { Top, Center, Bottom };

/// A text laid out in lines for one font; relaid only when an input changes.
class TextLayout {
  public:
    /// One placed character.
    struct Placed {
        char32_t cp;  ///< the character
        float x;      ///< pen position from the line's left edge, before alignment
        int line;     ///< line number
    };
    /// One line: a range of placed characters and its width.
    struct Line {
        int first;    ///< first placed character
        int end;      ///< one past the last
        float width;  ///< width without trailing spaces
        float left;   ///< left edge after alignment
    };

    /// Sets the font; null draws nothing.
    void set_font(std::shared_ptr<Font> font);
    /// Sets the text (UTF-8).
    void set_text(std::string_view text);
    /// Sets the box width and whether lines wrap at it.
    void set_width(float width, bool autowrap);
    /// Sets the horizontal alignment inside the box width.
    void set_align(HAlign align);
    /// Sets extra pixels between lines.
    void set_line_spacing(float spacing);
    /// The font in use.
    const std::shared_ptr<Font>& font() const { return font_; }
    /// The text in use.
    const std::string& text() const { return text_; }

    /// Size of the laid-out text block.
    Vec2 size();
    /// Number of lines.
    int line_count();
    /// Number of characters that count for partial reveal (every character except line breaks).
    int char_count();
    /// The lines.
    const std::vector<Line>& lines();
    /// The placed characters.
    const std::vector<Placed>& placed();
    /// Distance from one line's top to the next.
    float line_step() const;

    /// Draws the text with its block's top-left at `origin`: at most `visible_chars` characters (-1 for all),
    /// lines from `first_line` on, at most `max_lines` of them (-1 for all), with an optional outline.
    void draw(Canvas& canvas, Vec2 origin, Color color, int visible_chars = -1, int first_line = 0,
              int max_lines = -1, Font* outline = nullptr, Color outline_color = {});

  private:
    void relayout();
    void end_line(int first, int end, float width);
    void emit_quads(Canvas& canvas, Font& font, Vec2 origin, Color color, int visible_chars, int first_line,
                    int max_lines);

    std::shared_ptr<Font> font_;
    std::string text_;
    float width_ = 0.0f;
    bool autowrap_ = false;
    HAlign align_ = HAlign::Left;
    float spacing_ = 0.0f;
    bool dirty_ = true;
    Vec2 size_;
    std::vector<Placed> placed_;
    std::vector<Line> lines_;
    // Scratch for drawing, kept so that redrawing allocates nothing.
    std::vector<CanvasVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
