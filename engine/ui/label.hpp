#pragma once
// Text in a box: shows the translation of its key, aligned, wrapped, revealed partly when asked.

#include <memory>
#include <string>

#include "engine/draw/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace engine {

/// Shows `text` (translated when it is a translation key) inside its rectangle.
class Label : public Control {
    QV_DUPLICABLE(Label)
  public:
    /// An empty label that lets touches through.
    explicit Label(std::string name = "Label");

    /// Horizontal placement of the lines.
    HAlign align = HAlign::Left;
    /// Vertical placement of the text block.
    VAlign valign = VAlign::Top;
    /// Breaks lines at spaces to fit the width.
    bool autowrap = false;
    /// Shows the translation when the text is a key; off for texts from outside, such as player names.
    bool auto_translate = true;
    /// Shows everything in capitals (Latin and Cyrillic).
    bool uppercase = false;
    /// Extra pixels between lines.
    float line_spacing = 0.0f;
    /// Outline thickness in pixels (0 for none).
    int outline_size = 0;
    /// Lines skipped from the top.
    int lines_skipped = 0;
    /// Most lines shown (-1 for all).
    int max_lines_visible = -1;
    /// Draws the text smaller, about the edge (or centre) it is aligned to, when its widest line is wider
    /// than the box (a badge whose word is longer in another language).
    bool shrink_to_fit = false;

    /// Sets the text or translation key.
    void set_text(std::string text);
    /// The text or translation key as set.
    const std::string& get_text() const { return text_; }
    /// The text as shown (the translation when the key has one).
    const std::string& get_shown_text() const;
    /// Shows a fraction (0..1) of the characters; 1 shows all.
    void set_percent_visible(float fraction);
    /// The fraction of characters shown.
    float get_percent_visible() const;
    /// Shows the first `count` characters (-1 shows all).
    void set_visible_characters(int count);
    /// The number of characters shown (-1 for all).
    int get_visible_characters() const { return visible_chars_; }
    /// Number of characters that can be revealed (every character except line breaks).
    int get_total_character_count() const;
    /// Number of laid-out lines.
    int get_line_count() const;
    /// Height of one line.
    float get_line_height() const;
    /// The scale the text is drawn at: 1, or below it when `shrink_to_fit` narrows a text wider than the box.
    float get_fit_scale() const;

    /// The rectangle, in the label's own units, that its shown lines cover as drawn (aligned, shrunk); empty
    /// when nothing is shown.
    Rect2 get_text_rect() const;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "Label"; }
    void draw(Canvas& canvas) override;

  private:
    /// Where drawing puts the block's top-left corner before shrinking, and how many lines it shows.
    struct Placement {
        Vec2 origin;
        int first_line;
        int line_count;
    };
    TextLayout& layout() const;
    Placement placement() const;
    /// The point a shrunk text is scaled about.
    Vec2 fit_anchor() const;

    std::string text_;
    int visible_chars_ = -1;
    float percent_ = 1.0f;
    bool by_percent_ = false;
    mutable TextLayout layout_;
    mutable std::string shown_;
};

}  // namespace engine
