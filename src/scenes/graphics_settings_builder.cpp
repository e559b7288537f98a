/*
 * Assembles the graphics chooser as a detached tree and hands its ownership to the caller. The
 * hidden item catalogue goes in first, then the backdrop, then one content node that carries the
 * plate, the sample markers and the confirm button, so that all three move together. Sizes are
 * given in 1920 by 1080 reference units and brought to the screen by a single factor.
 */
#include "scenes/graphics_settings_builder.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scenes/items_builder.hpp"
#include "scenes/panel_parts.hpp"
#include "state/global_state.hpp"
#include "state/settings_ranges.hpp"

using panel_parts::style;
using panel_parts::text;

namespace {

// Gives the nodes nothing but their names; they stay at the default position under a group node.
void markers(engine::Node* parent, const char* group, std::initializer_list<const char*> names) {
    auto* g = parent->make_child<engine::Node2D>(group);
    for (const char* name : names) g->make_child<engine::Node2D>(name);
}

}  // namespace

std::unique_ptr<quorvel::GraphicsSettings> build_graphics_settings(const GraphicsSettingsLayout& l) {
    auto chooser = std::make_unique<quorvel::GraphicsSettings>();
    chooser->dark_alpha = l.dark_alpha;
    chooser->sample_scale = l.sample_scale;
    chooser->make_child<engine::Tween>("Tween");
    auto* items = chooser->add(build_item_catalogue());
    items->hide();

    const engine::Vec2 screen = quorvel::G().SCREEN_SIZE;
    auto* dark = chooser->make_child<engine::ColorRect>("DarkBackground");
    dark->color = {0.0f, 0.0f, 0.0f, 1.0f};
    // The colour itself is opaque, so the backdrop's strength rests on this alpha alone; it starts
    // invisible, and dark_alpha went to the chooser above.
    dark->modulate.a = 0.0f;
    dark->set_rect({{}, screen});

    auto* content = chooser->make_child<engine::Control>("Content");
    content->mouse_filter = engine::Control::MouseFilter::Ignore;
    // Parked exactly one screen height above the view, so nothing of it shows before the slide.
    content->set_rect({{0.0f, -screen.y}, screen});
    // The smaller ratio wins, so the plate fits both ways: 2400 by 1080 gives min(1.25, 1) = 1,
    // and the 1200-unit plate starts at x = 600.
    const float k = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
    auto* plate = content->make_child<engine::Panel>("Plate");
    panel_parts::plate(plate);
    plate->rect_scale = {k, k};
    plate->set_rect({{(screen.x - l.plate_size.x * k) * 0.5f, l.plate_y * k}, l.plate_size});
    auto* column = plate->make_child<engine::VBoxContainer>("Column");
    column->set_rect({{50.0f, 30.0f}, {l.plate_size.x - 100.0f, l.plate_size.y - 60.0f}});
    column->separation = 10.0f;
    text(column, "Label", "", style().title_font, style().ink, engine::HAlign::Center)->rect_min_size = {
        0.0f, 70.0f};
    auto* row = column->make_child<engine::HBoxContainer>("Row");
    row->separation = 30.0f;
    row->alignment = engine::BoxContainer::Alignment::Center;
    auto* slider = panel_parts::slider(row, "GraphicsSlider", quorvel::SettingsRanges::k_graphics_min,
                                       quorvel::SettingsRanges::k_graphics_max, 1.0, l.slider_width);
    slider->size_flags_vertical = engine::Control::k_size_shrink_center;
    text(row, "GraphicsName", "", style().heading_font, style().heading)->rect_min_size = {260.0f, 70.0f};
    auto* description =
        text(column, "Description", "", style().body_font, style().ink, engine::HAlign::Center);
    description->autowrap = true;
    // Room is held while the text is still empty, so the plate's rows don't shift once a
    // description is set.
    description->rect_min_size = {0.0f, 120.0f};

    auto* samples = content->make_child<engine::Node2D>("Samples");
    markers(samples, "SpawnParticles",
            {"UnderpantsSpawn", "ChargedUnderpantsSpawn", "BonusesSpawn", "InvasionBombSpawn"});
    markers(samples, "ExplosionParticles",
            {"UnderpantsExplosion", "ChargedUnderpantsExplosion", "BonusesSpawnEnd", "BombsSpawnEnd"});

    auto* mount = panel_parts::text_button(content, "Mount", "settings_graphics_mount", l.button_width, true);
    mount->rect_scale = {k, k};
    mount->set_position(
        {(screen.x - l.button_width * k) * 0.5f, screen.y - (l.button_bottom + style().button_height) * k});
    return chooser;
}

void register_graphics_settings_scene(engine::SceneTree& tree) {
    tree.register_scene(k_graphics_settings_scene, [] { return build_graphics_settings(); });
}
