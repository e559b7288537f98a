/*
 * Shows the smoke only in the run scene and recolours it every frame from the tint the background
 * publishes.
 */
#include "background/smoke_parallax.hpp"

#include "engine/draw/particles_2d.hpp"
#include "state/global_state.hpp"

namespace quorvel {

SmokeParallax::SmokeParallax(std::string name) : engine::ParallaxLayer(std::move(name)) {
    set_process(true);
}

void SmokeParallax::ready() {
    const engine::Node* parent = get_parent();
    const engine::Node* grandparent = parent ? parent->get_parent() : nullptr;
    // The scene is recognised by the name of the node two levels up; with no parent or grandparent
    // the layer counts as outside the run and stays hidden.
    const bool in_run = grandparent && grandparent->get_name() == "Main";
    set_visible(in_run);
    set_process(in_run);
    // Hidden smoke costs nothing: its emitters stop too.
    if (!in_run)
        for (const auto& child : get_children())
            if (auto* emitter = dynamic_cast<engine::Particles2D*>(child.get())) emitter->emitting = false;
}

void SmokeParallax::process(double) {
    const auto& c = G().BACKGROUND_COLORS;
    modulate = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), k_opacity};
}

}  // namespace quorvel
