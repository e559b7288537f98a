/*
 * Sizes a notice's slot in its row so that the plate keeps a language-dependent gap from the row's
 * edge.
 */
#include "hud/notify.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/ui/container.hpp"
#include "state/global_state.hpp"

namespace quorvel {

Notify::Notify(std::string name) : engine::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
    hide();
}

float Notify::edge_margin() {
    return G().LANGUAGE == "ru" ? k_ru_edge_margin : k_edge_margin;
}

// The gap widens the slot, not the plate: 600 plus 50 gives a slot 650 wide. With Begin alignment
// the plate shifts right by the gap; otherwise, or without a box parent, it sits at 0 and the gap
// lies to its right.
void Notify::set_notify_pos() {
    const float margin = edge_margin();
    bool from_end = true;
    if (auto* row = dynamic_cast<engine::BoxContainer*>(get_parent()))
        from_end = row->alignment != engine::BoxContainer::Alignment::Begin;
    rect_min_size = {plate_size.x + margin, plate_size.y};
    set_size(rect_min_size);
    if (engine::Control* plate = get_plate())
        plate->set_position({from_end ? 0.0f : margin, plate->get_position().y});
}

engine::AnimationPlayer* Notify::get_animation_player() const {
    return get_node<engine::AnimationPlayer>("AnimationPlayer");
}

engine::Control* Notify::get_plate() const {
    return get_node<engine::Control>("Plate");
}

}  // namespace quorvel
