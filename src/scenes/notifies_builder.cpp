/*
 * Builds the field of notifications with three notices of the same make, differing in name and
 * icon. Each is a fixed slot in the field with a plate inside it, and one animation slides the
 * plate up, holds it and lets it sink. Texts are left empty here.
 */
#include "scenes/notifies_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "hud/notify.hpp"

namespace {

// The picture stretches to the given rectangle whatever the texture's size, and lets touches
// through to what lies behind.
engine::TextureRect* add_picture(engine::Node* parent, const std::string& name, const std::string& texture,
                                 engine::Rect2 rect) {
    auto* picture = parent->make_child<engine::TextureRect>(name);
    picture->texture = engine::load_texture(texture);
    picture->expand = true;
    picture->mouse_filter = engine::Control::MouseFilter::Ignore;
    picture->set_rect(rect);
    return picture;
}

// The notice keeps its place while only its child plate moves, so the slide does not disturb how
// the field arranges its notices.
void add_notice(quorvel::NotifyField* field, const std::string& name, const std::string& icon,
                const NotifiesLayout& layout) {
    auto* notice = field->make_child<quorvel::Notify>(name);
    notice->plate_size = layout.plate_size;
    notice->rect_min_size = layout.plate_size;
    // Neither fill nor expand: the notice keeps the plate's width even in a wider field.
    notice->size_flags_horizontal = 0;

    auto* plate = add_picture(notice, "Plate", layout.plate_texture, {{}, layout.plate_size});
    // The layout gives the icon's centre, the rectangle needs its corner: (70, 68) - (48, 48) =
    // (22, 20). As a child of the plate, the icon rides along with it.
    add_picture(plate, name + "Icon", icon, {layout.icon_centre - layout.icon_size * 0.5f, layout.icon_size});
    auto* text = plate->make_child<engine::Label>(name + "Text");
    text->set_rect(layout.text_area);
    text->autowrap = true;
    text->valign = engine::VAlign::Center;
    text->add_font_override(layout.font_size, true);
    text->add_color_override("font_color", layout.text_color);

    // Rise from below the edge, stay, sink back; the field hides the notice when this ends.
    auto* player = notice->make_child<engine::AnimationPlayer>("AnimationPlayer");
    // Times of the keys, each counted from the start: by default the plate is up at 0.45, begins
    // to sink at 2.85 and is gone at 3.3 seconds.
    const double up = layout.slide_time;
    const double down = up + layout.hold_time;
    const double length = down + layout.slide_time;
    // Both middle keys hold the same height, which makes the pause. Negative y is up, and x is
    // read back each time so that the track drives the height alone.
    player->add_animation("appearing", length)
        .add_track<float>(
            [plate](float y) {
                plate->set_position({plate->get_position().x, y});
            },
            {{0.0, 0.0f}, {up, -layout.rise}, {down, -layout.rise}, {length, 0.0f}}, false,
            engine::Trans::Cubic, engine::Ease::Out);
}

}  // namespace

// The names given here also name the children, as in "MissionIcon" and "MissionText", so renaming
// a notice renames those too.
std::unique_ptr<quorvel::NotifyField> build_notifies_field(const NotifiesLayout& layout) {
    auto field = std::make_unique<quorvel::NotifyField>();
    field->separation = layout.separation;
    field->counts_running_score = layout.counts_running_score;
    add_notice(field.get(), "Note", layout.note_icon, layout);
    add_notice(field.get(), "Mission", layout.mission_icon, layout);
    add_notice(field.get(), "Gamemode", layout.gamemode_icon, layout);
    return field;
}
