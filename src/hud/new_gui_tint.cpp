#include "hud/new_gui_tint.hpp"

#include "engine/draw/canvas_layer.hpp"

namespace quorvel {

NewGUITint::NewGUITint(std::string name) : engine::Node(std::move(name)) {}

void NewGUITint::ready() {
    apply();
}

void NewGUITint::set_color(engine::Color c) {
    color_ = c;
    apply();
}

void NewGUITint::apply() const {
    // The nearest layer above: a tint placed inside a control still covers its whole layer.
    for (engine::Node* n = get_parent(); n; n = n->get_parent())
        if (auto* layer = dynamic_cast<engine::CanvasLayer*>(n)) {
            layer->modulate = color_;
            return;
        }
}

}  // namespace quorvel
