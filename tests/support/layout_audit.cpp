/*
 * Checks a screen's layout by turning the visible parts of node trees into rectangles in one
 * shared space and listing what is wrong with them as readable lines. `faults` has `collect` walk
 * each root and fill one common list of pieces, so pieces of different roots are compared too.
 * During the walk `collect` narrows the clip area on the way down and reports texts that spill out
 * of their own box or are cut at the sides. Only then does `faults` drop the off-screen pieces and
 * test the rest against the plate and against each other.
 */
#include "support/layout_audit.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/ui/base_button.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/touch_screen_button.hpp"

namespace testsupport {

namespace {

// Rounding of placed glyphs and boxes: a unit and a half either way is the same place.
constexpr float k_slack = 1.5f;

// Two opposite corners are enough while the transform only moves and scales. A mirrored axis swaps
// them, so min and max put them back in order and the size never turns negative.
engine::Rect2 to_layer(const engine::CanvasItem& c, const engine::Rect2& local) {
    const engine::Transform2D t = c.get_global_transform();
    const engine::Vec2 a = t.xform(local.position), b = t.xform(local.end());
    const engine::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
}

bool contains(const engine::Rect2& outer, const engine::Rect2& inner) {
    return inner.position.x >= outer.position.x - k_slack && inner.position.y >= outer.position.y - k_slack &&
           inner.end().x <= outer.end().x + k_slack && inner.end().y <= outer.end().y + k_slack;
}

// Without a clip the rectangle passes unchanged, however thin. With one, a remainder of at most
// 1.5 units on either axis counts as nothing: x 0..100 against a clip starting at 99 leaves 1
// unit, so no piece.
std::optional<engine::Rect2> cut(const engine::Rect2& r, const engine::Rect2* clip) {
    if (!clip) return r;
    const engine::Vec2 lo{std::max(r.position.x, clip->position.x), std::max(r.position.y, clip->position.y)};
    const engine::Vec2 hi{std::min(r.end().x, clip->end().x), std::min(r.end().y, clip->end().y)};
    if (hi.x - lo.x <= k_slack || hi.y - lo.y <= k_slack) return std::nullopt;
    return engine::Rect2{lo, hi - lo};
}

// The shared part must be deeper than the slack on both axes. Spans 0..100 and 99..200 share 1
// unit and merely touch; 0..100 and 98..200 share 2 and overlap. Rectangles that lie apart give a
// negative span.
bool covers(const engine::Rect2& a, const engine::Rect2& b) {
    const float w = std::min(a.end().x, b.end().x) - std::max(a.position.x, b.position.x);
    const float h = std::min(a.end().y, b.end().y) - std::max(a.position.y, b.position.y);
    return w > k_slack && h > k_slack;
}

bool is_pressable(const engine::Control& c) {
    return dynamic_cast<const engine::BaseButton*>(&c) || dynamic_cast<const engine::ItemList*>(&c) ||
           dynamic_cast<const engine::HSlider*>(&c) || dynamic_cast<const engine::LineEdit*>(&c);
}

// The walk starts at `node` itself, so a node counts as below itself. That is what pairs a
// button's box with its own caption, as both pieces carry the same node.
bool is_below(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->get_parent())
        if (n == ancestor) return true;
    return false;
}

// The length test comes first because the subtraction would wrap around for a tail longer than the
// path. The match ignores path separators: "Button" also fits a path ending in "OkButton".
bool ends_with(const std::string& path, const char* end) {
    const std::string tail = end;
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

std::string describe(const engine::Rect2& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.position.x, r.position.y, r.size.x, r.size.y);
    return text;
}

// The drawn caption or text of a control, in its own units; empty when it shows none.
engine::Rect2 own_text(const engine::Control& c) {
    if (auto* label = dynamic_cast<const engine::Label*>(&c)) return label->get_text_rect();
    if (auto* button = dynamic_cast<const engine::Button*>(&c)) return button->get_text_rect();
    if (auto* rich = dynamic_cast<const engine::RichTextLabel*>(&c)) return rich->get_text_rect();
    return {};
}

// A touch button shows and takes fingers unless it waits for a touch screen the device lacks.
bool shown_touch_button(const engine::TouchScreenButton& b) {
    return b.normal && !(b.touchscreen_only && !engine::TouchScreenButton::touchscreen_present);
}

}  // namespace

// `clip` is null until some ancestor clips, and its rectangle is in layer units. Children receive
// a pointer to this call's `inner_clip`, which stays valid because the recursion ends before the
// call returns.
void LayoutAudit::collect(engine::Node* node, const Clip* clip, std::vector<Piece>& out,
                          std::vector<std::string>& faults) const {
    // A hidden picture or node hides what it holds too.
    auto* item = dynamic_cast<engine::CanvasItem*>(node);
    if (item && (!item->is_visible() || item->modulate.a <= 0.01f)) return;
    auto* c = dynamic_cast<engine::Control*>(node);
    const engine::Rect2* area = clip ? &clip->rect : nullptr;
    std::optional<Clip> inner_clip;
    if (auto* touch = dynamic_cast<engine::TouchScreenButton*>(node); touch && shown_touch_button(*touch))
        if (auto r = cut(to_layer(*touch, touch->get_touch_rect()), area))
            out.push_back({touch->get_path(), *r, false, touch});
    if (c) {
        if (is_pressable(*c))
            if (auto r = cut(c->get_global_rect(), area)) out.push_back({c->get_path(), *r, false, c});
        const engine::Rect2 text = own_text(*c);
        // `self_modulate` silences only this control's text; its box is already recorded and its
        // children are still walked, unlike `modulate` above, which ends the branch.
        if (text.size.x > 0.0f && c->self_modulate.a > 0.01f) {
            const engine::Rect2 drawn = to_layer(*c, text);
            if (!contains({{}, c->get_size()}, text))
                faults.push_back(c->get_path() + ": its text " + describe(drawn) + " runs out of its box " +
                                 describe(c->get_global_rect()));
            // A list that scrolls up and down shows every line whole across: a text cut at its sides is lost.
            if (clip && !clip->sideways && covers(drawn, clip->rect) &&
                (drawn.position.x < clip->rect.position.x - k_slack ||
                 drawn.end().x > clip->rect.end().x + k_slack))
                faults.push_back(c->get_path() + ": its text " + describe(drawn) +
                                 " is cut at the sides by " + describe(clip->rect));
            // Only the visible part is kept, so a line scrolled out of its list cannot collide
            // with what lies beyond the list.
            if (auto r = cut(drawn, area)) out.push_back({c->get_path(), *r, true, c});
        }
        if (c->clips_children()) {
            const engine::Rect2 own = to_layer(*c, c->clip_rect());
            auto* scroll = dynamic_cast<const engine::ScrollContainer*>(c);
            // A clip area wholly outside the outer one becomes an empty rectangle, not a missing
            // clip, so `cut` then discards everything below it.
            inner_clip = Clip{area ? cut(own, area).value_or(engine::Rect2{}) : own,
                              scroll && scroll->scroll_horizontal_enabled};
        }
    }
    for (const auto& child : node->get_children())
        collect(child.get(), inner_clip ? &*inner_clip : clip, out, faults);
}

// Both orders are tried because the order within a pair depends only on the walk.
bool LayoutAudit::meant(const Piece& a, const Piece& b) const {
    for (const MeantOverlap& m : meant_)
        if ((ends_with(a.path, m.first) && ends_with(b.path, m.second)) ||
            (ends_with(a.path, m.second) && ends_with(b.path, m.first)))
            return true;
    return false;
}

bool LayoutAudit::meant_outside(const Piece& p) const {
    for (const MeantOutside& m : outside_)
        if (ends_with(p.path, m.path)) return true;
    return false;
}

std::vector<std::string> LayoutAudit::faults(const std::vector<engine::Node*>& roots,
                                             const engine::Rect2& plate, const engine::Rect2& screen) const {
    std::vector<Piece> all;
    std::vector<std::string> found;
    for (engine::Node* root : roots) collect(root, nullptr, all, found);
    // A piece partly off the screen stays: on a 1920-wide screen x 1900..1950 is kept, and
    // `meant_outside` cannot excuse it, since that needs the piece to be within the screen.
    std::erase_if(all, [&](const Piece& p) { return !covers(p.rect, screen); });
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Piece& a = all[i];
        if (!contains(plate, a.rect) && !(contains(screen, a.rect) && meant_outside(a)))
            found.push_back(a.path + (a.text ? ": its text " : ": its box ") + describe(a.rect) +
                            " leaves its plate " + describe(plate));
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Piece& b = all[j];
            // A caption on its own button, or anything inside a control, belongs to it.
            if (is_below(a.node, b.node) || is_below(b.node, a.node)) continue;
            if (!covers(a.rect, b.rect) || meant(a, b)) continue;
            found.push_back(a.path + (a.text ? " (text) " : " ") + describe(a.rect) + " covers " + b.path +
                            (b.text ? " (text) " : " ") + describe(b.rect));
        }
    }
    return found;
}

}  // namespace testsupport
