/*
 * Assembles the main menu's node tree and hands it to the caller, who owns it. The button group
 * and the top row are laid out in units of a frame 1080 high, and each carries a scale that turns
 * those units into view pixels. The root comes first, then the button group, the top row and the
 * panel layer, whose panels are wired to the menu object, and last the black screen. Raw pointers
 * used along the way stay valid because parents own their children.
 */
#include "scenes/main_menu_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "menus/main_menu_buttons.hpp"
#include "menus/panels.hpp"
#include "menus/version.hpp"
#include "scenes/custom_flex_builder.hpp"
#include "scenes/gui_builder.hpp"
#include "scenes/menu_panels_builder.hpp"
#include "scenes/menu_parts.hpp"

namespace {

const engine::Color k_white{1.0f, 1.0f, 1.0f};

// Needs the group to have its size already, because the container copies it; the buttons are then
// placed around the view's centre line.
void build_main_buttons(quorvel::MainMenuButtons& group, const MainMenuLayout& l) {
    const float cx = menu_parts::ref_centre_x();
    auto* box = group.make_child<engine::Control>("MainButtonsContainer");
    box->mouse_filter = engine::Control::MouseFilter::Ignore;
    box->set_rect({{}, group.get_size()});
    const engine::Vec2 s = l.start_size;
    // The caption's box covers the upper 88 % of the button, 176 of 200 units by default, which
    // lifts the text above the button's middle.
    menu_parts::captioned(box, "StartButton", "Menu/start_button", {{cx - s.x * 0.5f, l.start_y}, s},
                          "start_button", {{0.0f, 0.0f}, {s.x, s.y * 0.88f}}, l.start_font, k_white, 6);
    struct Side {
        const char* name;
        const char* picture;
        const char* key;
        float step;
    };
    const Side sides[] = {{"NotesButton", "Menu/notes_button", "notes_button", -1.0f},
                          {"ShopButton", "Menu/shop_button", "shop_button", 0.0f},
                          {"MissionsButton", "Menu/missions_button", "missions_button", 1.0f}};
    const engine::Vec2 b = l.side_size;
    for (const Side& side : sides) {
        // The step counts button centres from the middle of the view. With a centre of 960 and the
        // default sizes the left edges fall at 320, 760 and 1200, which leaves 40 units between
        // buttons.
        const float x = cx + side.step * l.side_step - b.x * 0.5f;
        // The icon sits at the left end of the button, the caption takes the rest.
        menu_parts::captioned(box, side.name, side.picture, {{x, l.side_y}, b}, side.key,
                              {{b.y * 0.9f, 0.0f}, {b.x - b.y * 0.95f, b.y * 0.88f}}, l.side_font, k_white,
                              4);
    }
    auto* notes = box->get_node<engine::Control>("NotesButton");
    // The badge overhangs the button's corner: with a width of 400 it spans 340 to 412 across and
    // starts 24 above the top edge.
    auto* badge = gui_parts::image(notes, "Badge", "Menu/new_badge", {b.x - 60.0f, -24.0f}, {72.0f, 72.0f});
    // Half of the 72-unit size, so the pulse below grows the badge around its own middle and not
    // from its corner.
    badge->rect_pivot_offset = {36.0f, 36.0f};
    badge->hide();
    auto* blink = badge->make_child<engine::AnimationPlayer>("BadgePlayer");
    auto& a = blink->add_animation("blinking", 1.0);
    a.loop = true;
    // The first and last keys are both 1.0, so the loop restarts without a jump. The captured
    // badge outlives the track, as the player is its child.
    a.add_track<float>(
        [badge](float v) {
            badge->rect_scale = {v, v};
        },
        {{0.0, 1.0f}, {0.5, 1.18f}, {1.0, 1.0f}}, false, engine::Trans::Sine);
}

void build_button_group(quorvel::MainMenu& menu, const MainMenuLayout& l) {
    auto* group = menu.make_child<quorvel::MainMenuButtons>();
    const float k = menu_parts::unit_scale();
    group->rect_scale = {k, k};
    // The size is in layout units, before scaling: a 1920 x 1080 view gives 1920 x 1080 at scale
    // 1. It must be set before build_main_buttons reads it.
    group->set_rect({{}, {menu_parts::ref_width(), menu_parts::k_ref_height}});
    group->make_child<engine::Tween>("ButtonsMove");
    group->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
    // The title stands between the two groups of the top row and shrinks on narrow frames to keep clear
    // of them.
    const float room = l.small_gap * 2.0f + (l.small_size.x + l.small_gap) * l.title_clear_buttons;
    // With the defaults the room on each side is 56 + 140 * 3 = 476 units, so the title gets 968
    // units at 16:9 but only 488 at 4:3, where shrink_to_fit matters.
    auto* title = gui_parts::label(
        group, "Title", {{room, l.title_y}, {menu_parts::ref_width() - 2.0f * room, l.title_height}},
        l.title_font, k_white, 8);
    title->shrink_to_fit = true;
    title->set_text("menu_title");
    build_main_buttons(*group, l);
    auto* level_cash = group->add(build_level_cash());
    const engine::Vec2 size = level_cash->get_size();
    // Centred by the display's own size, so a change of its width needs no change here.
    level_cash->set_position({menu_parts::ref_centre_x() - size.x * 0.5f, l.level_cash_y});
}

void build_top_row(quorvel::MainMenu& menu, const MainMenuLayout& l) {
    auto* row = menu_parts::frame(&menu, "TopRow");
    row->make_child<engine::Tween>("TopRowMove");
    auto small = [&](const char* name, const char* picture, float x) {
        auto* b = gui_parts::button(row, name, picture);
        b->expand = true;
        // Clearing the minimum size lets the rectangle below decide how large the button is,
        // whatever the picture measures.
        b->rect_min_size = {};
        b->set_rect({{x, l.small_gap}, l.small_size});
    };
    const float step = l.small_size.x + l.small_gap;
    small("SettingsButton", "Menu/settings_button", l.small_gap);
    small("StatisticsButton", "Menu/statistics_button", l.small_gap + step);
    small("PolicyButton", "Menu/policy_button", l.small_gap + step * 2.0f);
    small("CheckLogs", "Menu/logs_button", l.small_gap + step * 3.0f);
    // The right-hand buttons are counted inwards from the view's edge: at a width of 1920 they
    // start at 1780 and 1640.
    const float right = menu_parts::ref_width() - l.small_gap - l.small_size.x;
    small("ExitButton", "Menu/exit_button", right);
    small("CustomFlexButton", "Menu/custom_button", right - step);
    auto* version = row->make_child<quorvel::Version>();
    version->add_font_override(l.version_font, false);
    version->add_color_override("font_color", {0.86f, 0.88f, 0.98f, 0.8f});
    version->align = engine::HAlign::Right;
    // Right-aligned text ends 30 units from the view's right edge (-520 + 490), and the box ends
    // 16 units above the bottom.
    version->set_rect(
        {{menu_parts::ref_width() - 520.0f, menu_parts::k_ref_height - 56.0f}, {490.0f, 40.0f}});
}

}  // namespace

std::unique_ptr<quorvel::MainMenu> build_main_menu(const MainMenuLayout& l) {
    auto menu = std::make_unique<quorvel::MainMenu>();
    menu->rate_show_frequency = l.rate_show_frequency;
    menu->mouse_filter = engine::Control::MouseFilter::Ignore;
    menu->make_child<engine::Tween>("MainMenuMove");
    build_button_group(*menu, l);
    build_top_row(*menu, l);
    auto* panels = menu->make_child<quorvel::Panels>();
    panels->add(build_custom_flex());
    MenuPanelsLayout panels_layout;
    // The settings and statistics buttons toggle their panels, so the panels leave the top row in reach.
    panels_layout.clear_top = (l.small_gap * 2.0f + l.small_size.y) * menu_parts::unit_scale();
    // The clear room has to be in the layout before this call, which copies it into the panels. By
    // default it is 168 units, so 224 pixels on a view 1440 high.
    build_menu_panels(*panels, *menu, panels_layout);
    // Only stores a factory: the graphics settings are built when it is called, for the menu
    // passed in, so nothing is captured.
    menu->make_graphics_settings = [](quorvel::MainMenu& m) { return build_first_launch_graphics(m); };
    menu->add(build_black_screen());
    return menu;
}
