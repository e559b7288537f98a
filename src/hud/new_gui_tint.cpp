#include "hud/new_gui_tint.hpp"

#include "engine/draw/canvas_item.hpp"

namespace quorvel {

NewGUITint::NewGUITint(std::string name) : engine::Node(std::move(name)) {}

void NewGUITint::ready() {
    set_pause_mode(engine::PauseMode::Process);
    set_process(true);
    apply();
}

void NewGUITint::set_color(engine::Color c) {
    color_ = c;
    apply();
}

void NewGUITint::process(double) {
    apply();
}

void NewGUITint::apply() const {
    engine::Node* layer = get_parent();
    if (!layer) return;
    for (const auto& child : layer->get_children())
        if (auto* item = dynamic_cast<engine::CanvasItem*>(child.get())) item->modulate = color_;
}

}  // namespace quorvel
