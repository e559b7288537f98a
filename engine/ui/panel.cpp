/*
 * Draws a box over the panel's whole rectangle, preferring its own named style.
 */
#include "engine/ui/panel.hpp"

#include "engine/ui/theme.hpp"

namespace engine {

void Panel::draw(Canvas& canvas) {
    const StyleBox& box = style.empty() ? get_stylebox("panel") : Theme::get().style(style);
    box.draw(canvas, {{}, get_size()});
}

}  // namespace engine
