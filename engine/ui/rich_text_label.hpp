#pragma once
// Wrapped text with the alignment markup the game writes: [center]...[/center] and [right]...[/right].

#include <memory>
#include <string>
#include <vector>

#include "engine/draw/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace engine {

/// A wrapping text area; markup other than the alignment tags is shown as written.
class RichTextLabel : public Control {
    QV_DUPLICABLE(RichTextLabel)
  public:
    /// An empty text area.
    explicit RichTextLabel(std::string name = "RichTextLabel");
    RichTextLabel(const RichTextLabel& other);

    /// Reads the alignment tags when true; shows the text as written when false.
    bool bbcode_enabled = true;
    /// Extra pixels between lines.
    float line_spacing = 0.0f;

    /// Sets the text (or a translation key); the tags are read when the text is drawn.
    void set_bbcode(std::string text);
    /// Same as `set_bbcode`.
    void set_text(std::string text) { set_bbcode(std::move(text)); }
    /// The text as set.
    const std::string& get_text() const { return source_; }
    /// The text without markup.
    std::string get_parsed_text() const;
    /// Shows a fraction (0..1) of the characters.
    void set_percent_visible(float fraction) { percent_ = clamp(fraction, 0.0f, 1.0f); }
    /// The fraction of characters shown.
    float get_percent_visible() const { return percent_; }
    /// Number of characters without markup and line breaks.
    int get_total_character_count() const;
    /// Height of all the text at the current width.
    float get_content_height() const;
    /// Where the text is drawn, in the label's own units: across, from the leftmost to the rightmost line
    /// end; down, every paragraph's lines. Empty when nothing shows.
    Rect2 get_text_rect() const;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "RichTextLabel"; }
    void draw(Canvas& canvas) override;

  private:
    struct Block {
        HAlign align;
        std::string text;
        std::unique_ptr<TextLayout> layout;
    };
    void parse() const;
    // Lays a paragraph out as it is drawn: the label's font and width, the paragraph's alignment.
    void lay_out(const Block& block) const;
    float wrap_width() const;

    std::string source_;
    float percent_ = 1.0f;
    mutable std::string parsed_from_;
    mutable bool parsed_bbcode_ = true;
    mutable std::vector<Block> blocks_;
};

}  // namespace engine
