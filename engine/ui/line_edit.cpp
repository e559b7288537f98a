/*
 * Edits one line of UTF-8 text. The caret counts characters while the string is indexed in bytes,
 * so edits convert with utf8_offset first. Characters come in through on_text_input,
 * insert_text_at_cursor or set_text and pass through filtered; key events move the caret, erase
 * and enter. cursor_ must stay between 0 and the character count, so edits update it along with
 * text_ before raising text_changed. draw rebuilds what is visible, dots or placeholder included,
 * from text_.
 */
#include "engine/ui/line_edit.hpp"

#include <SDL.h>

#include "engine/draw/utf8.hpp"
#include "engine/ui/text_source.hpp"

namespace engine {

namespace {

bool is_control_char(char32_t c) {
    // Covers tab and newline, DEL and the C1 range, and the Unicode line and paragraph separators,
    // so the text stays on one line.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

}  // namespace

LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    focus_mode = FocusMode::Click;
}

std::string LineEdit::filtered(std::string_view in, size_t room) const {
    std::string out;
    size_t taken = 0;
    for (size_t i = 0; i < in.size() && taken < room;) {
        char32_t c = utf8_next(in, i);
        if (is_control_char(c) || c == 0xFFFD) continue;
        utf8_append(out, c);
        ++taken;
    }
    return out;
}

void LineEdit::set_text(const std::string& text) {
    // A character takes at least one byte, so the byte count serves as no limit.
    size_t room = max_length > 0 ? static_cast<size_t>(max_length) : text.size();
    text_ = filtered(text, room);
    cursor_ = static_cast<int>(utf8_length(text_));
}

void LineEdit::set_cursor_position(int chars) {
    cursor_ = clamp(chars, 0, static_cast<int>(utf8_length(text_)));
}

void LineEdit::insert_text_at_cursor(std::string_view text) {
    if (!editable) return;
    size_t length = utf8_length(text_);
    // A limit of 10 with 8 characters leaves room for 2. A text already longer than a limit
    // lowered later gets 0, where the unsigned subtraction would wrap to a huge number.
    size_t room =
        max_length > 0 ? (length < static_cast<size_t>(max_length) ? max_length - length : 0) : text.size();
    std::string add = filtered(text, room);
    if (add.empty()) return;
    size_t at = utf8_offset(text_, static_cast<size_t>(cursor_));
    text_.insert(at, add);
    cursor_ += static_cast<int>(utf8_length(add));
    text_changed.emit(text_);
}

void LineEdit::erase_chars(int from, int count) {
    int length = static_cast<int>(utf8_length(text_));
    from = clamp(from, 0, length);
    // Delete with the caret at the end comes out as 0 here and raises nothing.
    count = clamp(count, 0, length - from);
    if (count == 0) return;
    // In "aéb", erasing 1 character from 1 removes bytes 1 up to 3, since é takes two.
    size_t a = utf8_offset(text_, from), b = utf8_offset(text_, from + count);
    text_.erase(a, b - a);
    // Moves the caret back for Backspace, which passes cursor_ - 1; for Delete it is already
    // there.
    cursor_ = from;
    text_changed.emit(text_);
}

bool LineEdit::on_gui_input(const InputEvent& e) {
    if (e.kind == InputKind::ScreenTouch) return true;
    if (e.kind != InputKind::Key) return false;
    auto& k = static_cast<const InputEventKey&>(e);
    if (!k.pressed) return false;
    const std::string& key = k.key;
    int length = static_cast<int>(utf8_length(text_));
    if (key == "Return" || key == "Keypad Enter") {
        // Not tied to editable: a field that refuses typing still raises this.
        text_entered.emit(text_);
    } else if (key == "Backspace") {
        if (editable && cursor_ > 0) erase_chars(cursor_ - 1, 1);
    } else if (key == "Delete") {
        if (editable) erase_chars(cursor_, 1);
    } else if (key == "Left") {
        cursor_ = std::max(cursor_ - 1, 0);
    } else if (key == "Right") {
        cursor_ = std::min(cursor_ + 1, length);
    } else if (key == "Home") {
        cursor_ = 0;
    } else if (key == "End") {
        cursor_ = length;
    } else if (key == "Escape") {
        release_focus();
    } else {
        // Printable keys arrive as text input; everything else is not ours.
        return key.size() == 1 || key == "Space";
    }
    return true;
}

void LineEdit::on_text_input(std::string_view text) {
    insert_text_at_cursor(text);
}

// Without SDL video, as in a headless run, there is no text input to switch, so the call is
// skipped.
void LineEdit::on_focus_changed(bool focused) {
    // Text input (and the on-screen keyboard where there is one) runs only while a field has the focus.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (focused)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

Vec2 LineEdit::get_minimum_size() const {
    // The text's width is left out, so the field does not grow as the player types.
    return get_stylebox("normal").minimum_size() + Vec2{40.0f, get_font()->line_height()};
}

void LineEdit::draw(Canvas& canvas) {
    Vec2 size = get_size();
    const StyleBox& box = get_stylebox(has_focus() ? "focus" : "normal");
    box.draw(canvas, {{}, size});
    Rect2 inner = box.content_rect({{}, size});
    shown_.clear();
    if (secret) {
        // One dot per character keeps cursor_ valid in shown_ although the byte offsets differ: a
        // dot is three bytes, so caret 2 falls at byte 6.
        for (size_t i = 0, n = utf8_length(text_); i < n; ++i) shown_ += "\xE2\x80\xA2";
    } else {
        shown_ = text_;
    }
    bool placeholder = text_.empty() && !placeholder_text.empty();
    layout_.set_font(get_font());
    layout_.set_text(placeholder ? shown_text(placeholder_text) : shown_);
    Vec2 ts = layout_.size();
    float x = inner.position.x;
    if (align == HAlign::Center) x += std::floor((inner.size.x - ts.x) * 0.5f);
    if (align == HAlign::Right) x += inner.size.x - ts.x;
    float y = inner.position.y + std::floor((inner.size.y - get_font()->line_height()) * 0.5f);
    layout_.draw(canvas, {x, y}, placeholder ? get_color("placeholder_color") : get_color("font_color"));
    if (!has_focus()) return;
    // Measures the text before the caret in a layout of its own, leaving layout_ as it was drawn.
    caret_prefix_.set_font(get_font());
    caret_prefix_.set_text(
        std::string_view(shown_).substr(0, utf8_offset(shown_, static_cast<size_t>(cursor_))));
    // A placeholder shows only while the text is empty, so the caret stands at its start.
    float cx = (placeholder ? x : x + caret_prefix_.size().x) + 1.0f;
    canvas.draw_rect({cx, y + 2.0f, 3.0f, get_font()->line_height() - 4.0f}, get_color("caret_color"));
}

}  // namespace engine
