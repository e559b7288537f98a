#pragma once
// Draws a scene tree: layers by index, the world through the camera, items in tree order lifted by z, the
// logical frame scaled into the canvas's pixels with bars where the aspect ratios differ.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/canvas.hpp"

namespace engine {

class SceneTree;
class Node;
class CanvasItem;

/// Walks a tree and draws every visible item onto a canvas.
class CanvasRenderer {
  public:
    /// Clears the frame with `background` and draws the tree.
    void draw_tree(SceneTree& tree, Canvas& canvas, Color background = {0.0f, 0.0f, 0.0f, 1.0f});
    /// Number of items drawn by the last `draw_tree`.
    int items_drawn() const { return static_cast<int>(commands_.size()); }

  private:
    struct Layer {
        int index;
        int order;
        Transform2D transform;
        Color tint;  // the layer's modulate, where plain nodes restart their children's colour
    };
    struct Command {
        int layer;
        int z;
        int seq;
        CanvasItem* item;
        Transform2D transform;
        Color color;
        Rect2 clip;
    };
    void collect(Node* node, int layer, const Transform2D& parent, Color parent_modulate, int parent_z,
                 const Rect2& clip);

    std::vector<Layer> layers_;
    std::vector<int> layer_order_;
    std::vector<int> rank_;
    std::vector<Command> commands_;
    Transform2D present_;  // logical frame to the canvas's pixels, for this draw
};

}  // namespace engine
