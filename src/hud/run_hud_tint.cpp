#include "hud/run_hud_tint.hpp"

#include "engine/draw/canvas_layer.hpp"

namespace quorvel {

RunHudTint::RunHudTint(std::string name) : engine::Node(std::move(name)) {}

void RunHudTint::ready() {
    apply();
}

void RunHudTint::set_color(engine::Color c) {
    color_ = c;
    apply();
}

void RunHudTint::apply() const {
    // The nearest layer above: a tint placed inside a control still covers its whole layer.
    for (engine::Node* n = get_parent(); n; n = n->get_parent())
        if (auto* layer = dynamic_cast<engine::CanvasLayer*>(n)) {
            layer->modulate = color_;
            return;
        }
}

}  // namespace quorvel
