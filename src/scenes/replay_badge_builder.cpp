#include "scenes/replay_badge_builder.hpp"

#include "engine/draw/viewport.hpp"
#include "engine/ui/label.hpp"

namespace {

struct ReplayBadgeLayout {
    int layer = 120;       // above the run's own layers and its panels
    float top = 18.0f;     // gap from the top of the screen to the line
    float height = 56.0f;  // height of the line's box
    int font = 34;         // size of the line's font
    int outline = 4;       // outline that keeps it readable over any background
    engine::Color color = engine::Color::from_rgba8(255, 214, 90);  // the menu's gold
};

const ReplayBadgeLayout k_layout;

}  // namespace

std::unique_ptr<quorvel::ReplayBadge> build_replay_badge() {
    auto badge = std::make_unique<quorvel::ReplayBadge>();
    badge->layer = k_layout.layer;
    auto* label = badge->make_child<engine::Label>("ReplayLabel");
    label->align = engine::HAlign::Center;
    label->outline_size = k_layout.outline;
    label->add_font_override(k_layout.font, true, k_layout.outline);
    label->add_color_override("font_color", k_layout.color);
    label->set_position({0.0f, k_layout.top});
    label->set_size({engine::screen_size().x, k_layout.height});
    label->mouse_filter = engine::Control::MouseFilter::Ignore;
    badge->label = label;
    badge->show_state(quorvel::ReplayBadge::State::Playing);
    return badge;
}
