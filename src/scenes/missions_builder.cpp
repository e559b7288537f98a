/*
 * Builds the missions screen directly in view pixels, without the scaled frame other menu screens
 * use. A plate holds a scroll area with an empty vertical list, and the panel receives the row
 * measures along with two example labels that sit beside the list, not in it. The caller owns the
 * returned screen.
 */
#include "scenes/missions_builder.hpp"

#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/scroll_container.hpp"
#include "menus/missions_panel.hpp"
#include "scenes/shop_parts.hpp"

using shop_parts::k_ink;

std::unique_ptr<quorvel::Missions> build_missions(const MissionsLayout& l) {
    auto screen_node = std::make_unique<quorvel::Missions>();
    const engine::Vec2 screen = engine::screen_size();
    screen_node->set_size(screen);
    screen_node->mouse_filter = engine::Control::MouseFilter::Ignore;
    screen_node->make_child<engine::Tween>("MissionsMove");
    screen_node->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");

    // Only the position is set, so this button keeps the size it was created with.
    gui_parts::button(screen_node.get(), "MenuButton", "Missions/back_button")->set_position(l.back_pos);
    auto* title = gui_parts::label(screen_node.get(), "Title", {{0.0f, l.title_y}, {screen.x, 100.0f}},
                                   l.title_font, shop_parts::k_light, 5);
    title->add_color_override("font_outline_color", k_ink);
    title->set_text("missions_title");

    // The margin terms cancel out, leaving the view's width less twice list_pos.x, so the plate is
    // centred. At 1920 x 1080 it is 1600 x 880, from 160 to 1760 across.
    const engine::Vec2 size{screen.x - l.list_pos.x - l.list_margin - (l.list_pos.x - l.list_margin),
                            screen.y - l.list_pos.y - l.list_margin};
    auto* panel = screen_node->make_child<quorvel::MissionsPanel>();
    panel->set_rect({l.list_pos, size});
    panel->mouse_filter = engine::Control::MouseFilter::Ignore;
    panel->row_separation = l.row_separation;
    panel->icon_min_size = l.icon_size;
    panel->lock_tint = l.lock_tint;
    shop_parts::plate_panel(panel, "Plate", {{}, size})->mouse_filter = engine::Control::MouseFilter::Ignore;

    auto* scroll = panel->make_child<engine::ScrollContainer>("Scroll");
    const engine::Vec2 pad{l.list_padding, l.list_padding};
    // Padding is taken off both sides: a 1600 x 880 plate leaves 1520 x 800 for the scroll area.
    scroll->set_rect({pad, size - pad * 2.0f});
    // Rows scrolled past the area's edge are cut off there and do not run over the plate's border.
    scroll->rect_clip_content = true;
    scroll->add_to_group("sliders");
    auto* list = scroll->make_child<engine::VBoxContainer>("List");
    list->separation = l.row_gap;
    // Fill and expand together make the list take the scroll area's full width and not just that
    // of its rows.
    list->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    list->mouse_filter = engine::Control::MouseFilter::Pass;

    auto* description = gui_parts::label(panel, "ExampleDescription", {{}, {400.0f, l.icon_size.y}},
                                         l.description_font, k_ink, 0, engine::HAlign::Left, false);
    description->autowrap = true;
    auto* reward = gui_parts::label(panel, "ExampleReward", {{}, {220.0f, l.icon_size.y}}, l.reward_font,
                                    engine::Color{0.85f, 0.5f, 0.05f}, 3, engine::HAlign::Right);
    reward->add_color_override("font_outline_color", k_ink);
    // The minimum repeats the label's size, so a container cannot squeeze the reward column below
    // 220 pixels.
    reward->rect_min_size = {220.0f, l.icon_size.y};
    return screen_node;
}
