#pragma once
// A one-line text field: typed text (SDL text input), a length limit, no control characters.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace engine {

/// An editable line of text; tapping it takes the focus and starts text input (the on-screen keyboard).
class LineEdit : public Control {
    QV_DUPLICABLE(LineEdit)
  public:
    /// An empty, editable field.
    explicit LineEdit(std::string name = "LineEdit");

    /// Raised with the new text after every change.
    Signal<std::string> text_changed;
    /// Raised with the text when Return is pressed.
    Signal<std::string> text_entered;

    /// Greyed text shown while the field is empty (translated when it is a key).
    std::string placeholder_text;
    /// Most characters the field holds (0 for no limit).
    int max_length = 0;
    /// Whether typing changes the text.
    bool editable = true;
    /// Shows every character as a dot.
    bool secret = false;
    /// Horizontal placement of the text.
    HAlign align = HAlign::Left;

    /// Replaces the text (cut to the limit, control characters dropped); raises nothing.
    void set_text(const std::string& text);
    /// The text.
    const std::string& get_text() const { return text_; }
    /// Removes all text.
    void clear() { set_text({}); }
    /// The caret's place, in characters from the start.
    int get_cursor_position() const { return cursor_; }
    /// Moves the caret.
    void set_cursor_position(int chars);
    /// Inserts text at the caret as typing would (limit and filtering applied); raises `text_changed`.
    void insert_text_at_cursor(std::string_view text);

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "LineEdit"; }
    bool on_gui_input(const InputEvent& event) override;
    void on_text_input(std::string_view text) override;
    void on_focus_changed(bool focused) override;
    void draw(Canvas& canvas) override;

  private:
    std::string filtered(std::string_view text, size_t room) const;
    void erase_chars(int from, int count);

    std::string text_;
    int cursor_ = 0;
    std::string shown_;
    mutable TextLayout layout_;
    mutable TextLayout caret_prefix_;
};

}  // namespace engine
