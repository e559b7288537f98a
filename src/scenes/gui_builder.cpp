/*
 * Builds the whole HUD of a run as one detached tree under a RunHud node and returns it to the
 * caller, who owns it. The helpers each add one region, and build_gui calls them in order, then
 * adds the joystick, the timers, the settings windows and the upper layers. Sizes are reference
 * units for a screen 1920 wide, and most regions are scaled by the factor k taken from the width.
 * Node names matter as much as the objects, because other code reaches the parts by path.
 * Animations are only defined here, with lambdas that hold raw pointers to nodes of the same tree.
 */
#include "scenes/gui_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/texture_progress.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/joystick_visibility.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/ready_timer.hpp"
#include "hud/run_hud_tint.hpp"
#include "scenes/gui_builder_parts.hpp"
#include "scenes/leaderboard_panel_builder.hpp"
#include "scenes/settings_builder.hpp"
#include "state/global_state.hpp"

using gui_parts::button;
using gui_parts::image;
using gui_parts::label;
using gui_parts::picture;

namespace {

const engine::Color k_white{1.0f, 1.0f, 1.0f};

// The timer fires once per start and is not started here; whoever uses it finds it by name and
// starts it.
engine::Timer* one_shot_timer(engine::Node* parent, const std::string& name, double seconds) {
    auto* t = parent->make_child<engine::Timer>(name);
    t->one_shot = true;
    t->wait_time = seconds;
    return t;
}

// Expects three pictures that share one base name: "HUD/x2_ring" needs _under, _progress and
// _over. The under picture sets the size of the bar, so it has to exist.
engine::TextureProgress* progress(engine::Node* parent, const std::string& name,
                                  const std::string& picture_base) {
    auto* p = parent->make_child<engine::TextureProgress>(name);
    p->texture_under = picture(picture_base + "_under");
    p->texture_progress = picture(picture_base + "_progress");
    p->texture_over = picture(picture_base + "_over");
    p->set_step(0.0);
    p->set_rect({{}, p->texture_under->get_size()});
    return p;
}

// Equal expand flags make the cells of a row share its width evenly, and ignoring the mouse lets
// taps through to what lies below.
engine::Control* cell(engine::Node* row, const std::string& name) {
    auto* c = row->make_child<engine::Control>(name);
    c->mouse_filter = engine::Control::MouseFilter::Ignore;
    c->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    return c;
}

void build_ready_timer(quorvel::RunHud* gui, const GuiLayout& l) {
    auto* box = gui->make_child<quorvel::ReadyTimer>();
    const engine::Vec2 size = l.ready_box;
    box->set_rect({{}, size});
    box->set_anchors_preset(engine::Control::LayoutPreset::Center);
    // The pivot sits in the middle, so scaling the box grows it from its centre instead of its
    // corner.
    box->rect_pivot_offset = size * 0.5f;
    one_shot_timer(box, "StartCountdown", l.start_countdown_time);
    one_shot_timer(box, "PauseCountdown", l.pause_countdown_time);
    auto* bar = progress(box, "StartBar", "HUD/start_bar");
    const engine::Vec2 bar_size = bar->get_size();
    bar->set_position({(size.x - bar_size.x) * 0.5f, size.y * 0.62f});
    // Maximum and value are equal, so the bar starts full.
    bar->set_max(l.start_countdown_time);
    bar->set_value(l.start_countdown_time);
    // The negative x undoes the bar's own offset, so the text spans the whole box. With a box of
    // 800 and a bar of 400, the bar sits at 200 and the label at -200, which is the box's left
    // edge. Its bottom ends 20 units above the bar.
    auto* ready = label(bar, "GetReady", {{-(size.x - bar_size.x) * 0.5f, -130.0f}, {size.x, 110.0f}},
                        l.get_ready_font, k_white, 7);
    ready->uppercase = true;
    const float badge = 220.0f;
    auto* figure =
        label(box, "CountdownValue", {{(size.x - badge) * 0.5f, (size.y - badge) * 0.5f}, {badge, badge}},
              l.countdown_font, k_white, 8);
    auto* back = image(figure, "CountdownBadge", "HUD/countdown_badge", {});
    // A child is normally drawn over its parent; the lower index puts the badge behind the digits.
    back->z_index = -1;
}

void build_top_bar(quorvel::RunHud* gui, const GuiLayout& l, float k) {
    auto* bar = gui->make_child<engine::HBoxContainer>("TopBar");
    bar->separation = 0.0f;
    bar->mouse_filter = engine::Control::MouseFilter::Ignore;
    bar->rect_scale = {k, k};
    // Only the position is multiplied by k, since rect_scale already shrinks the size. With a
    // margin of 60 the bar is 1800 units wide, and at k = 0.5 it covers 900 pixels of a 960-pixel
    // screen.
    bar->set_rect(
        {{l.top_bar_margin_x * k, l.top_bar_y * k}, {1920.0f - 2.0f * l.top_bar_margin_x, l.top_bar_height}});

    auto* health_cell = cell(bar, "HealthCell");
    auto* health = progress(health_cell, "HealthBar", "HUD/health_bar");
    const engine::Vec2 hs = health->get_size();
    health->set_position({48.0f, (l.top_bar_height - hs.y) * 0.5f});
    const float heart = 96.0f;
    // Centres the heart on a point 4 units inside the bar's left end. It starts at -44, which the
    // bar's offset of 48 brings to 4, still within the cell.
    image(health, "Heart", "HUD/health_heart", {4.0f - heart * 0.5f, hs.y * 0.5f - heart * 0.5f});

    auto* points_cell = cell(bar, "PointsCell");
    // Must match what the container gives each of the three cells: separation is zero, so a plain
    // third is right. Adding a cell or a gap means changing this too.
    const float cell_w = (1920.0f - 2.0f * l.top_bar_margin_x) / 3.0f;
    auto* points = label(points_cell, "PointsLabel", {{}, {cell_w, 96.0f}}, l.points_font, k_white, 6);
    // Both popups are children of the score and take nearly the same place beneath it, so showing
    // them together would overlap them.
    auto* small =
        label(points, "AddedPointsLabel", {{0.0f, 86.0f}, {cell_w, 56.0f}}, l.small_popup_font, k_white, 4);
    small->hide();
    auto* big =
        label(points, "BigPointsLabel", {{0.0f, 84.0f}, {cell_w, 76.0f}}, l.big_popup_font, k_white, 5);
    big->hide();

    auto* x2_cell = cell(bar, "X2Cell");
    auto* ring = progress(x2_cell, "X2Ring", "HUD/x2_ring");
    ring->fill_mode = engine::TextureProgress::FillMode::Clockwise;
    const engine::Vec2 rs = ring->get_size();
    ring->set_position({cell_w - rs.x, (l.top_bar_height - rs.y) * 0.5f});
    label(ring, "MultiplierLabel", {{}, rs}, l.multiplier_font, k_white, 3);
}

// Any kind other than "Shield" gets the magnet picture. The kind also prefixes the node names,
// which stock_animation uses to find the button and the badge.
void bonus_row(engine::Node* box, const std::string& kind, const GuiLayout& l, float width) {
    auto* row = box->make_child<engine::HBoxContainer>(kind + "Row");
    row->separation = l.bonus_gap * 0.5f;
    row->rect_min_size = {width, 150.0f};
    auto* b = button(row, kind + "Button",
                     "HUD/" + std::string(kind == "Shield" ? "shield" : "magnet") + "_button");
    // Acts as the finger goes down, without waiting for the release.
    b->action_mode = engine::BaseButton::ActionMode::Press;
    b->size_flags_horizontal = 0;
    auto* badge = image(row, kind + "Badge", "HUD/quantity_badge", {});
    // A container sizes its children by their minimum, so the picture's size is set as that; the
    // pivot below is half of it and keeps the badge centred when it is scaled.
    badge->rect_min_size = badge->texture->get_size();
    badge->rect_pivot_offset = badge->rect_min_size * 0.5f;
    badge->size_flags_horizontal = 0;
    badge->size_flags_vertical = engine::Control::k_size_shrink_center;
    label(badge, kind + "Quantity", {{}, badge->rect_min_size}, l.quantity_font, k_white, 3)->set_text("0");
}

// Needs the row of this kind to be in the layer already, since it looks up both controls at once
// and the tracks keep the pointers. With t = 1 the button peaks at 1.28 after 0.35, the badge at
// 1.35 after 0.3 with a golden tint, and both end at their normal look.
void stock_animation(engine::CanvasLayer* layer, const std::string& kind, const char* name, double t) {
    auto* player = layer->make_child<engine::AnimationPlayer>(kind + "Animation");
    auto* b = layer->find_child(kind + "Button");
    auto* badge = layer->find_child(kind + "Badge");
    auto* button_control = dynamic_cast<engine::Control*>(b);
    auto* badge_control = dynamic_cast<engine::Control*>(badge);
    engine::Animation& a = player->add_animation(name, t);
    a.add_track<engine::Vec2>([button_control](engine::Vec2 s) { button_control->rect_scale = s; },
                              {{0.0, {1.0f, 1.0f}}, {t * 0.35, {1.28f, 1.28f}}, {t, {1.0f, 1.0f}}}, false,
                              engine::Trans::Back, engine::Ease::Out);
    a.add_track<engine::Color>(
        [badge_control](engine::Color c) { badge_control->modulate = c; },
        {{0.0, {1, 1, 1, 1}}, {t * 0.3, {1.0f, 0.85f, 0.3f, 1.0f}}, {t, {1, 1, 1, 1}}});
    a.add_track<engine::Vec2>([badge_control](engine::Vec2 s) { badge_control->rect_scale = s; },
                              {{0.0, {1.0f, 1.0f}}, {t * 0.3, {1.35f, 1.35f}}, {t, {1.0f, 1.0f}}});
}

void build_bonuses(quorvel::RunHud* gui, const GuiLayout& l, float k) {
    auto* layer = gui->make_child<engine::CanvasLayer>("Bonuses");
    layer->layer = 0;
    layer->make_child<quorvel::RunHudTint>();
    auto* box = layer->make_child<engine::VBoxContainer>("BonusBox");
    box->separation = l.bonus_gap;
    box->rect_scale = {k, k};
    // Button, half gap, badge and stagger add up to the row. A gap of 40 gives 150 + 20 + 76 = 246
    // plus the stagger, and a box height of 340 for two rows of 150.
    const float row_w = 150.0f + l.bonus_gap * 0.5f + 76.0f + l.bonus_stagger;
    box->set_rect({{}, {row_w, 300.0f + l.bonus_gap}});
    bonus_row(box, "Shield", l, row_w);
    bonus_row(box, "Magnet", l, row_w);
    stock_animation(layer, "Shield", "shield_added", l.bonus_added_time);
    stock_animation(layer, "Magnet", "magnet_added", l.bonus_added_time);
}

void build_darker(quorvel::RunHud* gui, const GuiLayout& l, float k) {
    auto* layer = gui->make_child<engine::CanvasLayer>("ScreenDarkerLayer");
    layer->layer = l.darker_layer;
    // Keeps the fades and the settings button running while the game is paused.
    layer->set_pause_mode(engine::PauseMode::Process);
    auto* dark = layer->make_child<engine::ColorRect>("Darker");
    dark->color = {0.02f, 0.02f, 0.06f, 1.0f};
    // Fading works on this alpha alone, because the colour is opaque; the rectangle is also hidden
    // at rest.
    dark->modulate = {1, 1, 1, 0};
    dark->mouse_filter = engine::Control::MouseFilter::Ignore;
    dark->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    dark->hide();
    auto* player = layer->make_child<engine::AnimationPlayer>("AnimationPlayer");
    auto alpha = [dark](float a) { dark->modulate.a = a; };
    auto shown = [dark](bool on) { dark->set_visible(on); };
    const float a = l.dark_alpha;
    engine::Animation& on = player->add_animation("enabling", l.dark_time);
    on.add_track<float>(alpha, {{0.0, 0.0f}, {l.dark_time, a}});
    on.add_track<bool>(shown, {{0.0, true}}, true);
    engine::Animation& off = player->add_animation("disabling", l.dark_time);
    off.add_track<float>(alpha, {{0.0, a}, {l.dark_time, 0.0f}});
    // Hiding waits for the end of the fade; done earlier, it would cut the fade short.
    off.add_call(l.dark_time, [dark] { dark->hide(); });
    // Goes to full black, unlike "enabling", which stops at dark_alpha, the level "disabling"
    // starts from.
    engine::Animation& end = player->add_animation("endgame_enabling", l.endgame_time);
    end.add_track<float>(alpha, {{0.0, 0.0f}, {l.endgame_time, 1.0f}}, false, engine::Trans::Sine,
                         engine::Ease::In);
    end.add_track<bool>(shown, {{0.0, true}}, true);

    auto* settings = layer->make_child<engine::TouchScreenButton>("SettingsButton");
    settings->normal = picture("HUD/settings_button");
    settings->pressed_texture = picture("HUD/settings_button_pressed");
    settings->scale = {k, k};
    const float size = settings->normal->get_size().x;
    const float x = quorvel::G().SCREEN_SIZE.x - (l.pause_margin + size) * k;
    // Hidden lies fully above the screen, in the same column as the resting place. On a 1920-wide
    // screen with a 100-unit picture and a margin of 20, x is 1800 and y runs from -120 to 20.
    const engine::Vec2 hidden{x, -(size + l.pause_margin) * k};
    const engine::Vec2 rest{x, l.pause_margin * k};
    settings->position = hidden;
    auto* drop = settings->make_child<engine::AnimationPlayer>("AnimationPlayer");
    engine::Animation& showing = drop->add_animation("showing", l.settings_button_time);
    showing.add_track<engine::Vec2>([settings](engine::Vec2 p) { settings->position = p; },
                                    {{0.0, hidden}, {l.settings_button_time, rest}}, false,
                                    engine::Trans::Quint, engine::Ease::InOut);
}

engine::CanvasLayer* remarks_layer(quorvel::RunHud* gui, const std::string& name, int index) {
    auto* layer = gui->make_child<engine::CanvasLayer>(name);
    layer->layer = index;
    return layer;
}

}  // namespace

std::unique_ptr<quorvel::RunHud> build_gui(const GuiLayout& l) {
    // Class RunHud on the node "GUI", the name paths and scripts use.
    auto gui = std::make_unique<quorvel::RunHud>();
    const engine::Vec2 screen = quorvel::G().SCREEN_SIZE;
    // Follows the width alone, so a taller screen does not enlarge the HUD.
    const float k = screen.x / 1920.0f;
    gui->enable_debug_texts = l.enable_debug_texts;
    gui->pause_margin = l.pause_margin;

    gui->make_child<quorvel::RunHudTint>();
    build_ready_timer(gui.get(), l);
    build_top_bar(gui.get(), l, k);
    build_bonuses(gui.get(), l, k);
    auto* joystick = gui->add(build_joystick(l.joystick));
    joystick->make_child<quorvel::RunHudTint>();

    auto* pause = gui->make_child<engine::TouchScreenButton>("PauseButton");
    pause->normal = picture("HUD/pause_button");
    pause->pressed_texture = picture("HUD/pause_button_pressed");
    // The picture's width in unscaled units; the HUD gets it together with pause_margin, and the
    // button is neither placed nor scaled here.
    gui->pause_size = pause->normal->get_size().x;

    one_shot_timer(gui.get(), "X2ActiveTimer", 5.0);
    one_shot_timer(gui.get(), "AddedPointsTimer", l.added_points_time);
    one_shot_timer(gui.get(), "AddedBigPointsTimer", l.added_big_points_time);

    build_darker(gui.get(), l, k);

    auto* windows = gui->make_child<engine::CanvasLayer>("SettingsWindows");
    windows->layer = l.panels_layer;
    windows->set_pause_mode(engine::PauseMode::Process);
    windows->add(build_keyboard_dismiss_area());
    // The panels go directly under this menu because the focus builder looks only at its immediate
    // children when it makes them focus regions.
    auto* menu = windows->make_child<quorvel::QuickSettingsMenu>();
    menu->add(build_quick_settings_panel(l.panel));
    auto* settings = menu->add(build_settings_panel(l.settings));
    auto* band = menu->add(build_joystick_settings(l.joystick_settings));
    // The settings panel reports to the menu, not to the joystick band, so the menu handles the
    // switch between them.
    settings->show_joystick_settings.connect(
        menu, &quorvel::QuickSettingsMenu::_on_Settings_show_joystick_settings);
    connect_joystick_settings(*gui, *band);
    menu->add(build_leaderboard_panel());

    // Three empty layers on the same index, filled by others through their names; the dialog, for
    // one, is looked up under "DialogSystemLayer".
    remarks_layer(gui.get(), "NotifyLayer", l.remarks_layer);
    remarks_layer(gui.get(), "ComplimentsLayer", l.remarks_layer);
    remarks_layer(gui.get(), "DialogSystemLayer", l.remarks_layer);

    gui->add(build_black_screen(l.black_screen));

    auto* fps = gui->make_child<engine::CanvasLayer>("FPS");
    fps->layer = l.fps_layer;
    // The label is 48 units high and starts 60 above the bottom, which leaves 12 units free below
    // it, all scaled by k.
    auto* fps_label = label(fps, "FPSLabel", {{20.0f * k, screen.y - 60.0f * k}, {300.0f, 48.0f}}, 30,
                            k_white, 3, engine::HAlign::Left);
    fps_label->rect_scale = {k, k};
    return gui;
}
