#pragma once
// Controls that place their child controls themselves: rows, columns, margins.

#include <vector>

#include "engine/ui/control.hpp"

namespace engine {

/// A control that arranges its visible child controls before it is drawn (and when asked).
class Container : public Control {
    QV_DUPLICABLE(Container)
  public:
    /// A container that lets touches through to its children and beyond.
    explicit Container(std::string name = "Container") : Control(std::move(name)) {
        mouse_filter = MouseFilter::Pass;
    }
    /// Places the children now.
    virtual void arrange() {}
    void prepare_draw() override { arrange(); }

  protected:
    /// Places a child inside a rectangle following its size flags.
    static void fit_child(Control* child, const Rect2& area);
};

/// A row (`HBoxContainer`) or column (`VBoxContainer`) of child controls.
class BoxContainer : public Container {
    QV_DUPLICABLE(BoxContainer)
  public:
    /// Where the children gather when they do not fill the box.
    enum class Alignment { Begin, Center, End };

    /// A row, or a column when `vertical`.
    BoxContainer(std::string name, bool vertical) : Container(std::move(name)), vertical_(vertical) {}

    /// Pixels between children.
    float separation = 4.0f;
    /// Where the children gather when they do not fill the box.
    Alignment alignment = Alignment::Begin;

    Vec2 get_minimum_size() const override;
    void arrange() override;

  private:
    void arrange_once();
    bool vertical_;
    std::vector<Control*> kids_;
};

/// A row of child controls.
class HBoxContainer : public BoxContainer {
    QV_DUPLICABLE(HBoxContainer)
  public:
    /// An empty row.
    explicit HBoxContainer(std::string name = "HBoxContainer") : BoxContainer(std::move(name), false) {}
};

/// A column of child controls.
class VBoxContainer : public BoxContainer {
    QV_DUPLICABLE(VBoxContainer)
  public:
    /// An empty column.
    explicit VBoxContainer(std::string name = "VBoxContainer") : BoxContainer(std::move(name), true) {}
};

/// Keeps its children inside margins.
class MarginContainer : public Container {
    QV_DUPLICABLE(MarginContainer)
  public:
    /// A container with no margins.
    explicit MarginContainer(std::string name = "MarginContainer") : Container(std::move(name)) {}

    float margin_left = 0.0f;    ///< room on the left
    float margin_top = 0.0f;     ///< room on the top
    float margin_right = 0.0f;   ///< room on the right
    float margin_bottom = 0.0f;  ///< room on the bottom

    Vec2 get_minimum_size() const override;
    void arrange() override;
};

}  // namespace engine
