#pragma once
// A vertical list of selectable rows, each with an icon and a translated text.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/draw/text_layout.hpp"
#include "engine/ui/control.hpp"

namespace engine {

/// Rows the player taps to select; it grows to hold every row (put it in a scroll area for long lists).
class ItemList : public Control {
    QV_DUPLICABLE(ItemList)
  public:
    /// An empty list.
    explicit ItemList(std::string name = "ItemList") : Control(std::move(name)) {}

    /// Raised with the row's index when a row is tapped.
    Signal<int> item_selected;
    /// Raised with the row's index when a selected row is tapped again.
    Signal<int> item_activated;

    /// Icons are drawn at this size (zero: their own size).
    Vec2 fixed_icon_size;
    /// Room around each row's content.
    float row_padding = 10.0f;

    /// Adds a row and returns its index.
    int add_item(const std::string& text, std::shared_ptr<Texture> icon = nullptr, bool selectable = true);
    /// Removes every row.
    void clear();
    /// Number of rows.
    int get_item_count() const { return static_cast<int>(items_.size()); }
    /// A row's text.
    const std::string& get_item_text(int index) const;
    /// Sets a row's text.
    void set_item_text(int index, const std::string& text);
    /// Sets a row's icon.
    void set_item_icon(int index, std::shared_ptr<Texture> icon);
    /// Sets a row's own data (any text the game wants to keep with it).
    void set_item_metadata(int index, const std::string& data);
    /// A row's own data.
    const std::string& get_item_metadata(int index) const;
    /// Disables or enables a row.
    void set_item_disabled(int index, bool disabled);
    /// Lets a row be chosen by a tap, or not.
    void set_item_selectable(int index, bool selectable);
    /// True when a tap may choose the row.
    bool is_item_selectable(int index) const;
    /// True when the row is disabled.
    bool is_item_disabled(int index) const;
    /// A row's rectangle in the list's coordinates (empty for a row that does not exist).
    Rect2 get_item_rect(int index) const;
    /// Where a row's "selected" style is drawn when it is the selected one, in the list's coordinates.
    Rect2 get_item_frame_rect(int index) const;
    /// Where a row's icon is drawn, in the list's coordinates (empty when it has none).
    Rect2 get_item_icon_rect(int index) const;
    /// Tints a row's icon.
    void set_item_icon_modulate(int index, Color tint);
    /// A row's icon tint.
    Color get_item_icon_modulate(int index) const;
    /// Selects a row (-1 clears the selection) without raising anything.
    void select(int index);
    /// The selected row, or -1.
    int get_selected() const { return selected_; }
    /// The row at a point in the list's coordinates, or -1.
    int get_item_at_position(Vec2 local) const;

    Vec2 get_minimum_size() const override;
    const char* theme_type() const override { return "ItemList"; }
    bool on_gui_input(const InputEvent& event) override;
    void on_gui_cancel() override;
    void draw(Canvas& canvas) override;

  private:
    struct Item {
        std::string text;
        std::shared_ptr<Texture> icon;
        std::string metadata;
        bool selectable = true;
        bool disabled = false;
        Color icon_modulate;
        std::unique_ptr<TextLayout> layout;
    };
    float row_height(const Item& item) const;
    Vec2 icon_size(const Item& item) const;
    std::vector<std::shared_ptr<Item>> items_;
    int selected_ = -1;
    int pressed_row_ = -1;
    int finger_ = -1;
};

}  // namespace engine
