#include "menus/typewriter.hpp"

#include <algorithm>

#include "engine/core/tween.hpp"
#include "engine/ui/label.hpp"

namespace quorvel {

void Typewriter::reveal(engine::Tween* tween, engine::Label* label, std::size_t characters,
                        double per_second) {
    if (!tween || !label) return;
    tween->stop(label, "percent_visible");
    label->set_percent_visible(0.0f);
    // At least one frame, so an empty text still ends its reveal.
    const double seconds = std::max(static_cast<double>(characters) / std::max(per_second, 1.0), 1.0 / 60.0);
    tween->interpolate<float>(
        label, "percent_visible", [label](float f) { label->set_percent_visible(f); }, 0.0f, 1.0f, seconds);
    tween->start();
}

}  // namespace quorvel
