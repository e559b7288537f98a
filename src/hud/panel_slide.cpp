/*
 * Slides a panel from wherever it is now to a global target, or places it there at once when there
 * is no tween.
 */
#include "hud/panel_slide.hpp"

#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"

namespace quorvel {

void slide_panel_to(engine::Control& panel, engine::Tween* tween, engine::Vec2 global_target,
                    double seconds) {
    if (!tween) {
        panel.set_global_position(global_target);
        return;
    }
    // A slide still under way is dropped first, so two of them never drive the position together;
    // the new one starts from the point reached, without a jump.
    tween->stop(&panel, "global_position");
    tween->interpolate<engine::Vec2>(
        &panel, "global_position", [&panel](engine::Vec2 p) { panel.set_global_position(p); },
        panel.get_global_position(), global_target, seconds, engine::Trans::Quint, engine::Ease::InOut);
    tween->start();
}

}  // namespace quorvel
