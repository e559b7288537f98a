#pragma once
// Base of the interface: a rectangle placed by anchors and offsets, hit by touches, with focus and styles.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/input_event.hpp"
#include "engine/core/signal.hpp"
#include "engine/draw/canvas_item.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class Font;

/// Where a control stands relative to its parent's rectangle: anchors (0..1 of the parent) plus offsets.
class Control : public CanvasItem {
    QV_DUPLICABLE(Control)
  public:
    /// Whether touches stop at the control, pass through to its parents too, or ignore it.
    enum class MouseFilter { Stop, Pass, Ignore };
    /// How the control takes the keyboard focus.
    enum class FocusMode { None, Click, All };
    /// Common anchor layouts.
    enum class LayoutPreset {
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        Center,
        TopWide,
        BottomWide,
        FullRect
    };
    /// Container size flags.
    static constexpr int k_size_fill = 1;
    static constexpr int k_size_expand = 2;
    static constexpr int k_size_shrink_center = 4;
    static constexpr int k_size_shrink_end = 8;

    /// A control at the parent's top-left with no size.
    explicit Control(std::string name = "Control") : CanvasItem(std::move(name)) {}

    /// Raised when a touch, key or pointer event reaches the control.
    Signal<const InputEvent*> gui_input;
    /// Raised when the control takes the focus.
    Signal<> focus_entered;
    /// Raised when the control loses the focus.
    Signal<> focus_exited;
    /// Raised when the pointer comes over the control.
    Signal<> mouse_entered;
    /// Raised when the pointer leaves the control.
    Signal<> mouse_exited;

    float anchor_left = 0.0f;        ///< share of the parent's width where the left edge hangs
    float anchor_top = 0.0f;         ///< share of the parent's height where the top edge hangs
    float anchor_right = 0.0f;       ///< share of the parent's width where the right edge hangs
    float anchor_bottom = 0.0f;      ///< share of the parent's height where the bottom edge hangs
    float offset_left = 0.0f;        ///< pixels from the left anchor to the left edge
    float offset_top = 0.0f;         ///< pixels from the top anchor to the top edge
    float offset_right = 0.0f;       ///< pixels from the right anchor to the right edge
    float offset_bottom = 0.0f;      ///< pixels from the bottom anchor to the bottom edge
    Vec2 rect_scale{1.0f, 1.0f};     ///< scale about the pivot
    float rect_rotation = 0.0f;      ///< rotation about the pivot, in degrees
    Vec2 rect_pivot_offset;          ///< the point scaling and rotation turn about, from the top-left corner
    Vec2 rect_min_size;              ///< the control is never smaller than this
    bool rect_clip_content = false;  ///< cut the children to the control's rectangle
    MouseFilter mouse_filter = MouseFilter::Stop;  ///< what touches on the control do
    FocusMode focus_mode = FocusMode::None;        ///< whether a tap gives the control the focus
    int size_flags_horizontal = k_size_fill;       ///< how a container sizes it across
    int size_flags_vertical = k_size_fill;         ///< how a container sizes it down
    float size_flags_stretch_ratio = 1.0f;         ///< share of the free room when expanding

    /// Top-left corner in the parent's coordinates.
    Vec2 get_position() const;
    /// Moves the control, keeping its size.
    void set_position(Vec2 p);
    /// Size in pixels (never below the combined minimum size).
    Vec2 get_size() const;
    /// Resizes the control from its top-left corner.
    void set_size(Vec2 s);
    /// Position and size together.
    Rect2 get_rect() const { return {get_position(), get_size()}; }
    /// Places and sizes the control.
    void set_rect(const Rect2& r);
    /// Top-left corner in layer coordinates.
    Vec2 get_global_position() const { return get_global_transform().origin; }
    /// Moves the control so that its top-left corner sits at a layer position.
    void set_global_position(Vec2 p);
    /// The control's rectangle in layer coordinates (its bounds when turned).
    Rect2 get_global_rect() const;
    /// Size of the rectangle the anchors refer to (the parent control's, or the drawn frame's).
    Vec2 get_parent_area_size() const;
    /// Sets the anchors (and, unless kept, the offsets) to a common layout.
    void set_anchors_preset(LayoutPreset preset, bool keep_offsets = false);
    /// The content's own minimum size (text, pictures, styles).
    virtual Vec2 get_minimum_size() const { return {}; }
    /// The larger of `rect_min_size` and the content's minimum size.
    Vec2 get_combined_minimum_size() const;
    /// True when a point in the control's coordinates is inside it.
    virtual bool has_point(Vec2 local) const;

    /// Takes the keyboard focus.
    void grab_focus();
    /// Gives the focus up.
    void release_focus();
    /// True while the control has the focus.
    bool has_focus() const;

    /// Uses a theme style (by name, such as "Custom/Themes/CosmeticButtons/normal") for a slot ("normal"
    /// ...).
    void add_stylebox_override(const std::string& slot, const std::string& theme_style);
    /// Uses a style of its own for a slot.
    void add_stylebox_override(const std::string& slot, const StyleBox& style);
    /// Drops a slot's override.
    void remove_stylebox_override(const std::string& slot);
    /// Uses a colour of its own for a theme colour name ("font_color" ...).
    void add_color_override(const std::string& name, Color c) { color_overrides_[name] = c; }
    /// Uses another font size (pixels) and outline for the control's text.
    void add_font_override(int size, bool bold = false, int outline = 0);
    /// The style a slot draws with: the override, else the theme's "<theme_type>/<slot>".
    const StyleBox& get_stylebox(const std::string& slot) const;
    /// A theme colour, or the control's override of it.
    Color get_color(std::string_view name) const;
    /// The control's font.
    std::shared_ptr<Font> get_font() const;
    /// The font with an outline of the given width, matching `get_font`.
    std::shared_ptr<Font> get_outline_font(int outline) const;
    /// The theme group of this control's styles ("Button", "Panel" ...).
    virtual const char* theme_type() const { return "Control"; }

    Transform2D get_transform() const override;
    bool clips_children() const override { return rect_clip_content; }
    Rect2 clip_rect() const override { return {{}, get_size()}; }

    /// Handles an event routed by the interface (positions in the control's coordinates); true when used.
    virtual bool on_gui_input(const InputEvent& event) {
        (void)event;
        return false;
    }
    /// Told when a touch it was holding is taken over (a scroll area started dragging).
    virtual void on_gui_cancel() {}
    /// Told of typed text while it has the focus.
    virtual void on_text_input(std::string_view text) { (void)text; }
    /// Told when the focus comes or goes.
    virtual void on_focus_changed(bool focused) { (void)focused; }
    /// True for controls that take over a drag started on one of their children (scroll areas).
    virtual bool takes_over_drags() const { return false; }

    void enter_tree() override;
    void exit_tree() override;

  protected:
    /// The theme-typed font size override, 0 for the theme's default.
    int font_size_ = 0;
    bool font_bold_ = false;
    int font_outline_ = 0;

  private:
    struct FontSlot {
        std::shared_ptr<Font> font;
        std::string path;
        int size = -1;
        int outline = -1;
    };
    std::shared_ptr<Font> cached_font(FontSlot& slot, int outline) const;
    mutable FontSlot plain_font_;
    mutable FontSlot outline_font_;
    struct StyleOverride {
        std::string theme_name;
        StyleBox own;
        bool has_own = false;
    };
    std::map<std::string, StyleOverride> style_overrides_;
    std::map<std::string, Color, std::less<>> color_overrides_;
};

}  // namespace engine
