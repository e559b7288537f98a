/*
 * Places a control from its anchors, which are fractions of the parent area, and its offsets in
 * pixels, and converts wanted positions and sizes back into offsets. Sizes are never reported
 * below the combined minimum, so the setters that read the current size work with that raised
 * value. The rest looks up styles, colours and fonts, with a control's own overrides before the
 * theme, and passes focus and tree changes to the tree's `Gui`.
 */
#include "engine/ui/control.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/theme.hpp"

namespace engine {

// Without a parent that is a `Control`, anchors refer to the whole screen.
Vec2 Control::get_parent_area_size() const {
    if (auto* parent = dynamic_cast<const Control*>(get_parent())) return parent->get_size();
    return screen_size();
}

Vec2 Control::get_combined_minimum_size() const {
    Vec2 m = get_minimum_size();
    return {std::max(m.x, rect_min_size.x), std::max(m.y, rect_min_size.y)};
}

// Controls hung at the parent's top-left (every container child) never ask for the parent's size, so a
// parent whose size grows from its children's minimum sizes does not ask itself back.
namespace {
bool anchored_at_origin(const Control& c) {
    return c.anchor_left == 0.0f && c.anchor_top == 0.0f && c.anchor_right == 0.0f && c.anchor_bottom == 0.0f;
}
}  // namespace

Vec2 Control::get_position() const {
    Vec2 p = anchored_at_origin(*this) ? Vec2{} : get_parent_area_size();
    return {anchor_left * p.x + offset_left, anchor_top * p.y + offset_top};
}

// Anchors 0 and 1 with offsets 10 and -10 in a parent 800 wide give 790 - 10 = 780. A minimum
// larger than that extends the control to the right and down, as `get_position()` ignores it.
Vec2 Control::get_size() const {
    Vec2 p = anchored_at_origin(*this) ? Vec2{} : get_parent_area_size();
    Vec2 s{anchor_right * p.x + offset_right - (anchor_left * p.x + offset_left),
           anchor_bottom * p.y + offset_bottom - (anchor_top * p.y + offset_top)};
    Vec2 m = get_combined_minimum_size();
    return {std::max(s.x, m.x), std::max(s.y, m.y)};
}

void Control::set_position(Vec2 pos) {
    Vec2 p = get_parent_area_size();
    // Read before any offset changes, because the size is derived from the offsets. With both side
    // anchors at 1 in a parent 800 wide, moving a control 80 wide to 700 stores offsets -100 and
    // -20.
    Vec2 s = get_size();
    offset_left = pos.x - anchor_left * p.x;
    offset_top = pos.y - anchor_top * p.y;
    offset_right = pos.x + s.x - anchor_right * p.x;
    offset_bottom = pos.y + s.y - anchor_bottom * p.y;
}

// Only the right and bottom offsets move, so the top-left corner stays. A size below the minimum
// is stored as given, but `get_size()` still reports the minimum.
void Control::set_size(Vec2 s) {
    Vec2 p = get_parent_area_size();
    Vec2 pos = get_position();
    offset_right = pos.x + s.x - anchor_right * p.x;
    offset_bottom = pos.y + s.y - anchor_bottom * p.y;
}

void Control::set_rect(const Rect2& r) {
    Vec2 p = get_parent_area_size();
    offset_left = r.position.x - anchor_left * p.x;
    offset_top = r.position.y - anchor_top * p.y;
    offset_right = r.end().x - anchor_right * p.x;
    offset_bottom = r.end().y - anchor_bottom * p.y;
}

void Control::set_global_position(Vec2 p) {
    Transform2D parent;
    if (auto* ci = dynamic_cast<const CanvasItem*>(get_parent())) parent = ci->get_global_transform();
    // The pivot turns the control about itself, so the corner's place depends on it.
    Transform2D own = get_transform();
    // With scale 2 and pivot 10 the corner is drawn at 10 - 20 = -10 from the position, so
    // reaching 100 in the parent takes position 110.
    Vec2 corner_shift = own.origin - get_position();
    set_position(parent.affine_inverse().xform(p) - corner_shift);
}

// Gives the upright box around the four transformed corners: a 100 by 50 control turned by 90
// degrees yields 50 by 100. At other angles the box also covers points outside the control.
Rect2 Control::get_global_rect() const {
    Transform2D t = get_global_transform();
    Vec2 s = get_size();
    Vec2 c[4] = {t.xform({0, 0}), t.xform({s.x, 0}), t.xform(s), t.xform({0, s.y})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 v : c) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {lo, hi - lo};
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_offsets) {
    // Taken while the old anchors still apply, since the rectangle is computed from them.
    Rect2 before = get_rect();
    float l = 0, t = 0, r = 0, b = 0;
    switch (preset) {
        case LayoutPreset::TopLeft:
            break;
        case LayoutPreset::TopRight:
            l = r = 1;
            break;
        case LayoutPreset::BottomLeft:
            t = b = 1;
            break;
        case LayoutPreset::BottomRight:
            l = r = t = b = 1;
            break;
        case LayoutPreset::Center:
            l = r = t = b = 0.5f;
            break;
        case LayoutPreset::TopWide:
            r = 1;
            break;
        case LayoutPreset::BottomWide:
            t = b = r = 1;
            break;
        case LayoutPreset::FullRect:
            r = b = 1;
            break;
    }
    anchor_left = l, anchor_top = t, anchor_right = r, anchor_bottom = b;
    // The old offsets now count from the new anchors, so the control may move or change size.
    if (keep_offsets) return;
    Vec2 s = before.size;
    Vec2 p = get_parent_area_size();
    // The control keeps its size and moves to the anchored place; wide and full layouts stretch.
    float x = l * p.x - (l == 0.5f ? s.x * 0.5f : (l == 1.0f ? s.x : 0.0f));
    // In an 800 by 600 parent, a 100 by 40 control goes to (700, 560) for BottomRight and to (350,
    // 280) for Center. The exact comparisons work because the presets set only 0, 0.5 and 1.
    float y = t * p.y - (t == 0.5f ? s.y * 0.5f : (t == 1.0f ? s.y : 0.0f));
    float w = (r - l) > 0.0f ? (r - l) * p.x : s.x;
    float h = (b - t) > 0.0f ? (b - t) * p.y : s.y;
    set_rect({x, y, w, h});
}

// The right and bottom edges are excluded, so a point on the border between two adjoining controls
// belongs to one of them.
bool Control::has_point(Vec2 local) const {
    Vec2 s = get_size();
    return local.x >= 0.0f && local.y >= 0.0f && local.x < s.x && local.y < s.y;
}

Transform2D Control::get_transform() const {
    Vec2 pos = get_position();
    Transform2D rs = Transform2D::from_parts({}, deg2rad(rect_rotation), rect_scale);
    // Scale and rotation turn about the pivot: move the pivot to the origin, turn, move back.
    Vec2 origin = pos + rect_pivot_offset - rs.basis_xform(rect_pivot_offset);
    return {rs.x, rs.y, origin};
}

void Control::grab_focus() {
    if (get_tree()) Gui::get(*get_tree()).set_focus(this);
}

void Control::release_focus() {
    // Checked first so that a control without the focus cannot take it from another.
    if (get_tree() && has_focus()) Gui::get(*get_tree()).set_focus(nullptr);
}

bool Control::has_focus() const {
    Gui* gui = Gui::find(get_tree());
    return gui && gui->focus_owner() == this;
}

void Control::add_stylebox_override(const std::string& slot, const std::string& theme_style) {
    // Keeps only the theme style's name, which is looked up at each use, while the overload below
    // stores a copy of the box.
    style_overrides_[slot] = StyleOverride{theme_style, {}, false};
}

void Control::add_stylebox_override(const std::string& slot, const StyleBox& style) {
    style_overrides_[slot] = StyleOverride{{}, style, true};
}

void Control::remove_stylebox_override(const std::string& slot) {
    style_overrides_.erase(slot);
}

void Control::add_font_override(int size, bool bold, int outline) {
    font_size_ = size;
    font_bold_ = bold;
    font_outline_ = outline;
}

// The result may refer into `style_overrides_`, so do not keep it past a change to that slot's
// override. Without an override the theme key is type and slot, such as "Button/hover".
const StyleBox& Control::get_stylebox(const std::string& slot) const {
    auto it = style_overrides_.find(slot);
    if (it != style_overrides_.end())
        return it->second.has_own ? it->second.own : Theme::get().style(it->second.theme_name);
    return Theme::get().style(std::string(theme_type()) + "/" + slot);
}

// Unlike styles, theme colours are looked up by the bare name, without the control's type.
Color Control::get_color(std::string_view name) const {
    auto it = color_overrides_.find(name);
    if (it != color_overrides_.end()) return it->second;
    return Theme::get().color(name);
}

std::shared_ptr<Font> Control::cached_font(FontSlot& slot, int outline) const {
    // Kept per control so that drawing text every frame looks nothing up and allocates nothing.
    const Theme& theme = Theme::get();
    const std::string& path = font_bold_ ? theme.bold_font_path : theme.font_path;
    // A size of zero or less means the theme's default size.
    int size = font_size_ > 0 ? font_size_ : theme.default_font_size;
    // Comparing the path and size each time lets a changed theme or font override replace the
    // cached font. An empty slot never matches, so it is always filled first.
    if (slot.font && slot.size == size && slot.outline == outline && slot.path == path) return slot.font;
    slot.font = Font::get(path, size, outline);
    slot.path = path;
    slot.size = size;
    slot.outline = outline;
    return slot.font;
}

std::shared_ptr<Font> Control::get_font() const {
    return cached_font(plain_font_, 0);
}

// Uses a slot of its own, so drawing text with an outline does not evict the plain font each
// frame. The slot holds one thickness, and asking for another replaces it.
std::shared_ptr<Font> Control::get_outline_font(int outline) const {
    return cached_font(outline_font_, outline);
}

void Control::enter_tree() {
    Gui::get(*get_tree());
}

// Overrides should still call this, as `BaseButton` does, or the `Gui` is not told that the
// control has left.
void Control::exit_tree() {
    if (Gui* gui = Gui::find(get_tree())) gui->control_left(this);
}

}  // namespace engine
