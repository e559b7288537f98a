/*
 * Stacks rows of icon and text down a control and turns taps into a selection. Heights are not
 * stored: row_height works them out on demand, and hit testing, row rectangles, drawing and the
 * minimum size add them up from the top, so they agree as long as they share it. A press notes the
 * finger and the row under it, and the matching lift either selects the row or activates the one
 * already selected. Rows are addressed by index; a bad index reads as an empty or default value
 * and is ignored by the setters.
 */
#include "engine/ui/item_list.hpp"

#include "engine/ui/text_source.hpp"

namespace engine {

namespace {
// Returned by reference for a bad index, so it has to outlive the calls; a local string would
// dangle.
const std::string k_empty;
}

int ItemList::add_item(const std::string& text, std::shared_ptr<Texture> icon, bool selectable) {
    // Both get_minimum_size and draw use the layout without a null check, so a row must have one
    // before it joins items_.
    auto item = std::make_shared<Item>();
    item->text = text;
    item->icon = std::move(icon);
    item->selectable = selectable;
    item->layout = std::make_unique<TextLayout>();
    items_.push_back(std::move(item));
    return static_cast<int>(items_.size()) - 1;
}

void ItemList::clear() {
    items_.clear();
    // Old indices mean nothing now. finger_ stays, but with pressed_row_ at -1 a finger still down
    // chooses nothing when it lifts.
    selected_ = pressed_row_ = -1;
}

const std::string& ItemList::get_item_text(int i) const {
    return i >= 0 && i < get_item_count() ? items_[i]->text : k_empty;
}

void ItemList::set_item_text(int i, const std::string& t) {
    // The layout is left alone; the next measure or draw hands it the new text.
    if (i >= 0 && i < get_item_count()) items_[i]->text = t;
}

void ItemList::set_item_icon(int i, std::shared_ptr<Texture> icon) {
    if (i >= 0 && i < get_item_count()) items_[i]->icon = std::move(icon);
}

void ItemList::set_item_metadata(int i, const std::string& d) {
    if (i >= 0 && i < get_item_count()) items_[i]->metadata = d;
}

const std::string& ItemList::get_item_metadata(int i) const {
    return i >= 0 && i < get_item_count() ? items_[i]->metadata : k_empty;
}

void ItemList::set_item_disabled(int i, bool d) {
    if (i >= 0 && i < get_item_count()) items_[i]->disabled = d;
}

void ItemList::set_item_selectable(int i, bool selectable) {
    if (i >= 0 && i < get_item_count()) items_[i]->selectable = selectable;
}

bool ItemList::is_item_selectable(int i) const {
    return i >= 0 && i < get_item_count() && items_[i]->selectable;
}

void ItemList::set_item_icon_modulate(int i, Color tint) {
    if (i >= 0 && i < get_item_count()) items_[i]->icon_modulate = tint;
}

Color ItemList::get_item_icon_modulate(int i) const {
    return i >= 0 && i < get_item_count() ? items_[i]->icon_modulate : Color{};
}

void ItemList::select(int i) {
    // The disabled and selectable flags are not looked at here. A tap on a row selected this way
    // counts as a second tap and raises item_activated.
    selected_ = i >= 0 && i < get_item_count() ? i : -1;
}

Vec2 ItemList::icon_size(const Item& item) const {
    if (!item.icon) return {};
    // The width alone switches the fixed size on: {0, 40} still gives the texture's own size.
    return fixed_icon_size.x > 0.0f ? fixed_icon_size : item.icon->get_size();
}

float ItemList::row_height(const Item& item) const {
    // The taller of icon and text line sets the height: an icon 32 high, a line of 20 and padding
    // of 10 give 32 + 20 = 52.
    return std::max(icon_size(item).y, get_font()->line_height()) + 2.0f * row_padding;
}

Vec2 ItemList::get_minimum_size() const {
    float h = 0.0f, w = 0.0f;
    for (const auto& item : items_) {
        h += row_height(*item);
        item->layout->set_font(get_font());
        item->layout->set_text(shown_text(item->text));
        // A row of an icon alone has padding on its two sides only.
        const float gaps = item->text.empty() ? 2.0f : 3.0f;
        // Icon 32, text 100 and padding 10 give 32 + 100 + 30 = 162; the widest row wins.
        w = std::max(w, icon_size(*item).x + item->layout->size().x + gaps * row_padding);
    }
    return {w, h};
}

bool ItemList::is_item_disabled(int index) const {
    return index >= 0 && index < get_item_count() && items_[index]->disabled;
}

Rect2 ItemList::get_item_rect(int index) const {
    if (index < 0 || index >= get_item_count()) return {};
    float y = 0.0f;
    for (int i = 0; i < index; ++i) y += row_height(*items_[i]);
    return {{0.0f, y}, {get_size().x, row_height(*items_[index])}};
}

Rect2 ItemList::get_item_frame_rect(int index) const {
    const Rect2 row = get_item_rect(index);
    return {row.position + Vec2{4.0f, 2.0f}, row.size - Vec2{8.0f, 4.0f}};
}

Rect2 ItemList::get_item_icon_rect(int index) const {
    if (index < 0 || index >= get_item_count() || !items_[index]->icon) return {};
    const Rect2 row = get_item_rect(index);
    const Vec2 is = icon_size(*items_[index]);
    // An icon alone stands in the middle of its row; beside a text it leads it.
    const float x =
        items_[index]->text.empty() ? std::max(row_padding, (row.size.x - is.x) * 0.5f) : row_padding;
    // In a list 200 wide a lone icon 32 wide gets x = (200 - 32) / 2 = 84; in a list too narrow
    // for it, x stops at the padding.
    return {{x, row.position.y + (row.size.y - is.y) * 0.5f}, is};
}

int ItemList::get_item_at_position(Vec2 p) const {
    if (p.x < 0.0f || p.x >= get_size().x) return -1;
    float y = 0.0f;
    for (int i = 0; i < get_item_count(); ++i) {
        float h = row_height(*items_[i]);
        // The bottom edge is left out, so a point on the line between two rows belongs to the
        // lower one.
        if (p.y >= y && p.y < y + h) return i;
        y += h;
    }
    return -1;
}

bool ItemList::on_gui_input(const InputEvent& e) {
    if (e.kind != InputKind::ScreenTouch) return false;
    auto& t = static_cast<const InputEventScreenTouch&>(e);
    if (t.pressed) {
        // One finger at a time: later ones are swallowed until the first lifts or on_gui_cancel
        // runs.
        if (finger_ >= 0) return true;
        finger_ = t.index;
        pressed_row_ = get_item_at_position(t.position);
        return true;
    }
    if (t.index != finger_) return true;
    finger_ = -1;
    int row = get_item_at_position(t.position);
    // A row is chosen when the finger lifts on the row it went down on.
    if (row < 0 || row != pressed_row_ || !items_[row]->selectable || items_[row]->disabled) return true;
    pressed_row_ = -1;
    if (row == selected_) {
        item_activated.emit(row);
        return true;
    }
    // Stored before the signal, so a handler that calls get_selected gets the new row.
    selected_ = row;
    item_selected.emit(row);
    return true;
}

void ItemList::on_gui_cancel() {
    // The touch went to a scroll area: the next finger down starts afresh.
    finger_ = -1;
    pressed_row_ = -1;
}

void ItemList::draw(Canvas& canvas) {
    Vec2 size = get_size();
    get_stylebox("bg").draw(canvas, {{}, size});
    float y = 0.0f;
    auto font = get_font();
    for (int i = 0; i < get_item_count(); ++i) {
        Item& item = *items_[i];
        float h = row_height(item);
        if (i == selected_) get_stylebox("selected").draw(canvas, get_item_frame_rect(i));
        // Fades a disabled row's icon and text alike, on top of the icon's own tint.
        Color tint = item.disabled ? Color{1, 1, 1, 0.45f} : Color{};
        float x = row_padding;
        if (item.icon) {
            const Rect2 icon = get_item_icon_rect(i);
            canvas.draw_texture_rect(*item.icon, icon, tint * item.icon_modulate);
            x += icon.size.x + row_padding;
        }
        item.layout->set_font(font);
        item.layout->set_text(shown_text(item.text));
        // Centres one line height in the row, rounded down to a whole offset: a row of 52 and a
        // line of 20 give 16.
        item.layout->draw(canvas, {x, y + std::floor((h - font->line_height()) * 0.5f)},
                          get_color("font_color") * tint);
        y += h;
    }
}

}  // namespace engine
