/*
 * Builds three separate node trees: the level-and-cash display, the pause/end panel that embeds
 * one such display, and the black screen. Each builder creates its root, hangs children on it
 * through raw pointers the tree owns, and hands the root to the caller as a unique_ptr. Sizes and
 * times come from the layout structs, and most positions are worked out from them in local
 * coordinates. Animations are added after the nodes they move, because their tracks capture
 * pointers to those nodes. No animation, tween or spark burst is started here.
 */
#include <algorithm>

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_progress.hpp"
#include "scenes/gui_builder.hpp"
#include "scenes/gui_builder_parts.hpp"

using gui_parts::button;
using gui_parts::image;
using gui_parts::label;
using gui_parts::picture;
using gui_parts::plate_style;

namespace {

// Text colour of the two level numbers, which sit on their own plates instead of the light panel.
const engine::Color k_light{0.97f, 0.96f, 1.0f};
// Shared by the new-level banner and the flash of "new_level"; the advert version keeps the gold
// banner but flashes green.
const engine::Color k_gold{1.0f, 0.82f, 0.25f};

// A big round button with its caption under it.
engine::TextureButton* captioned_button(engine::Node* row, const std::string& name,
                                        const std::string& picture_name, const std::string& caption_key,
                                        const PanelLayout& l) {
    // The name is extended for the wrapper, so "Retry" gives "RetryBox" holding "Retry" and
    // "RetryCaption". A path to the button has to pass through the box.
    auto* box = row->make_child<engine::VBoxContainer>(name + "Box");
    box->separation = l.caption_gap;
    box->size_flags_horizontal = engine::Control::k_size_shrink_center;
    auto* b = button(box, name, picture_name);
    b->size_flags_horizontal = engine::Control::k_size_shrink_center;
    auto* caption = label(box, name + "Caption", {{}, {200.0f, 30.0f}}, l.caption_font, l.ink);
    caption->set_text(caption_key);
    // The box lays its children out by minimum size, so the rectangle given to label() would not
    // by itself reserve this room.
    caption->rect_min_size = {200.0f, 30.0f};
    // Returns the button, not its box, so that a caller can animate the button while the caption
    // stays still.
    return b;
}

// Adds one animation with three tracks whose keys are fractions of the length, so the normal and
// advert versions keep the same rhythm. The tracks hold raw pointers to both labels, which
// therefore must live as long as the player; here all of them belong to the same tree.
void add_new_level_animation(engine::AnimationPlayer* player, const char* name, double length,
                             engine::Label* banner, engine::Label* curr_lvl, engine::Color flash) {
    engine::Animation& a = player->add_animation(name, length);
    const double t = length;
    // The banner starts and ends transparent, so it needs no hiding afterwards. At length 1.2 it
    // is fully visible from 0.18 s to 0.9 s and gone at 1.2 s.
    a.add_track<engine::Color>(
        [banner](engine::Color c) { banner->modulate = c; },
        {{0.0, {1, 1, 1, 0}}, {t * 0.15, {1, 1, 1, 1}}, {t * 0.75, {1, 1, 1, 1}}, {t, {1, 1, 1, 0}}});
    // The banner pops from half size to 1.15, then settles at 1. With length 1.2 the peak comes at
    // 0.24 s and the rest at 0.42 s.
    a.add_track<engine::Vec2>(
        [banner](engine::Vec2 s) { banner->rect_scale = s; },
        {{0.0, {0.5f, 0.5f}}, {t * 0.2, {1.15f, 1.15f}}, {t * 0.35, {1.0f, 1.0f}}, {t, {1.0f, 1.0f}}}, false,
        engine::Trans::Back, engine::Ease::Out);
    // The banner is a child of this label, so the flash goes through self_modulate and stays apart
    // from the banner's own modulate. The last keys are white, which leaves the number in its
    // normal colour.
    a.add_track<engine::Color>(
        [curr_lvl](engine::Color c) { curr_lvl->self_modulate = c; },
        {{0.0, {1, 1, 1, 1}}, {t * 0.2, flash}, {t * 0.6, {1, 1, 1, 1}}, {t, {1, 1, 1, 1}}});
}

}  // namespace

std::unique_ptr<quorvel::LevelCash> build_level_cash(const LevelCashLayout& l) {
    // Class LevelCash on the node "Level_Cash", the name paths use.
    auto root = std::make_unique<quorvel::LevelCash>();
    // The minimum size matters when a container holds the display, as in the end panel; the
    // rectangle below serves a parent that does no layout.
    root->rect_min_size = l.size;
    root->set_rect({{}, l.size});
    auto* main_panel = root->make_child<engine::Panel>("MainPanel");
    main_panel->add_stylebox_override("panel", plate_style("GUI/LevelCash/panel", 60.0f));
    main_panel->mouse_filter = engine::Control::MouseFilter::Ignore;
    main_panel->set_anchors_preset(engine::Control::LayoutPreset::FullRect);

    // One size for both plate pictures, both level labels and the banner's height, so the numbers
    // stay centred on their plates.
    const engine::Vec2 plate{150.0f, 66.0f};
    image(main_panel, "CurrPlate", "GUI/LevelCash/level_plate", l.curr_plate_pos, plate);
    image(main_panel, "NextPlate", "GUI/LevelCash/level_plate", l.next_plate_pos, plate);

    auto* gauge = main_panel->make_child<engine::TextureProgress>("PointsGauge");
    gauge->texture_under = picture("GUI/LevelCash/gauge_under");
    gauge->texture_progress = picture("GUI/LevelCash/gauge_progress");
    gauge->texture_over = picture("GUI/LevelCash/gauge_over");
    gauge->set_step(0.0);
    // The gauge takes its size from the under picture, so that texture has to be assigned before
    // this line.
    gauge->set_rect({l.gauge_pos, gauge->texture_under->get_size()});
    auto* particles_pos = gauge->make_child<engine::Node2D>("ParticlesPos");
    auto* sparks = particles_pos->make_child<engine::Particles2D>("ProgressionParticles");
    sparks->texture = picture("GUI/LevelCash/spark");
    sparks->set_amount(l.particles_amount);
    sparks->lifetime = l.particles_lifetime;
    sparks->lifetime_randomness = 0.3f;
    sparks->emission_shape = engine::Particles2D::EmissionShape::Rectangle;
    sparks->emission_extents = {4.0f, 16.0f};
    // Up is negative y, so sparks shoot upwards and gravity pulls them back. One sent straight up
    // at 150 turns after about 150 / 260 = 0.58 s, inside the default life of 0.7 s.
    sparks->direction = {0.0f, -1.0f};
    sparks->spread = 70.0f;
    sparks->initial_velocity = 150.0f;
    sparks->initial_velocity_random = 0.5f;
    sparks->gravity = {0.0f, 260.0f};
    sparks->scale_amount = 0.55f;
    sparks->scale_amount_random = 0.5f;
    // Multiplies the base scale over a spark's life: without the random part, 0.55 shrinks to
    // 0.11. The colour ramp reaches zero alpha at the same moment, so sparks fade out instead of
    // vanishing abruptly.
    sparks->scale_curve = {{0.0f, 1.0f}, {1.0f, 0.2f}};
    sparks->color_ramp = {{0.0f, {1.0f, 0.86f, 0.3f, 1.0f}},
                          {0.5f, {1.0f, 0.62f, 0.1f, 0.9f}},
                          {1.0f, {0.95f, 0.35f, 0.05f, 0.0f}}};
    // The sparks ride with the gauge: the panel slides in while the gauge starts to fill.
    sparks->local_coords = true;
    sparks->emitting = false;

    auto* curr = label(main_panel, "CurrLvl", {l.curr_plate_pos, plate}, l.level_font, k_light);
    // The banner fills the gap between the plates. By default it starts at 30 + 150 = 180 and is
    // 580 - 180 = 400 wide; its own x is only 150 because it is placed relative to the current
    // level's label.
    const float banner_x = l.curr_plate_pos.x + plate.x;
    auto* banner = label(curr, "NewLevel", {{plate.x, 0.0f}, {l.next_plate_pos.x - banner_x, plate.y}},
                         l.banner_font, k_gold, 4);
    // The pivot is the banner's centre, so the size has to be set first; otherwise the pop would
    // grow from another point.
    banner->rect_pivot_offset = banner->get_size() * 0.5f;
    banner->modulate = {1, 1, 1, 0};
    auto* next = label(main_panel, "NextLvl", {l.next_plate_pos, plate}, l.level_font, k_light);
    auto* infinity = image(next, "Infinity", "GUI/LevelCash/infinity", {15.0f, 3.0f});
    // The infinity picture is a child of the next-level label and starts hidden, leaving the
    // label's text to show.
    infinity->hide();

    // Repeats the default of PanelLayout::ink, since LevelCashLayout has no colour of its own;
    // change both together to keep the texts matching.
    const engine::Color ink{0.114f, 0.106f, 0.180f};
    const float icon = l.icon_size;
    image(main_panel, "XpIcon", "GUI/LevelCash/xp_star", {40.0f, l.row_y}, {icon, icon});
    auto* row = main_panel->make_child<engine::HBoxContainer>("Row");
    // The row leaves 40 + icon + 10 at each side for an icon and its gap. By default it runs from
    // 106 to 654, and the coin begins at 664.
    row->set_rect({{40.0f + icon + 10.0f, l.row_y}, {l.size.x - 2.0f * (40.0f + icon + 10.0f), icon}});
    auto* xp = label(row, "CurrentScore", {{}, {280.0f, icon}}, l.figure_font, ink, 0, engine::HAlign::Left);
    xp->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    auto* cash = label(row, "Cash", {{}, {220.0f, icon}}, l.figure_font, ink, 0, engine::HAlign::Right);
    cash->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    image(main_panel, "CoinIcon", "GUI/LevelCash/coin", {l.size.x - 40.0f - icon, l.row_y}, {icon, icon});

    root->make_child<engine::Tween>("ProgressionTween");
    root->make_child<engine::Tween>("PointsTween");
    root->make_child<engine::Tween>("CashTween");
    auto* player = root->make_child<engine::AnimationPlayer>("AnimationPlayer");
    // Both versions drive the same banner and label, so they are alternatives to play one at a
    // time.
    add_new_level_animation(player, "new_level", l.new_level_time, banner, curr, k_gold);
    add_new_level_animation(player, "new_level_ad", l.new_level_ad_time, banner, curr, {0.55f, 1.0f, 0.6f});
    return root;
}

// Creates the rows of both layouts at once, at the pause height and in the hidden position.
// Nothing here picks which rows a given state shows.
std::unique_ptr<quorvel::QuickSettingsPanel> build_quick_settings_panel(const PanelLayout& l) {
    auto panel = std::make_unique<quorvel::QuickSettingsPanel>();
    panel->panel_width = l.width;
    panel->player_alive_height = l.alive_height;
    panel->player_dead_height = l.dead_height;
    panel->hidden_y = l.hidden_y;
    panel->slide_time = l.slide_time;
    panel->add_stylebox_override("panel", plate_style("GUI/Panel/panel", 80.0f));
    // Keeps rows inside the plate while it is low: the title, two score lines, level display and
    // tip alone need 44 + 48 + 48 + 230 + 96 = 466, more than the pause height of 420.
    panel->rect_clip_content = true;
    // The hiding place has to clear the taller layout too: at -900 the 900-high end panel has its
    // bottom edge exactly at 0.
    panel->set_rect({{0.0f, l.hidden_y}, {l.width, l.alive_height}});
    panel->make_child<engine::Tween>("SlideTween");

    auto* content = panel->make_child<engine::VBoxContainer>("Content");
    content->separation = l.row_gap;
    content->alignment = engine::BoxContainer::Alignment::Center;
    content->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    content->offset_left = l.margin_x;
    content->offset_right = -l.margin_x;
    content->offset_top = l.margin_top;
    content->offset_bottom = -l.margin_top * 0.5f;
    // Width left for content, 1000 - 120 = 880 by default. The rows below derive their widths from
    // it.
    const float inner = l.width - 2.0f * l.margin_x;

    auto* title = label(content, "Title", {{}, {inner, 44.0f}}, l.title_font, l.ink);
    title->rect_min_size = {0.0f, 44.0f};
    title->set_text("gui_pause_title");

    auto* high = label(content, "HighScoreLabel", {{}, {inner, 48.0f}}, l.score_font, l.ink);
    high->rect_min_size = {0.0f, 48.0f};
    // The new-record marker: a gold star burst with the word over it, tilted at the line's end.
    auto* fresh = high->make_child<engine::Control>("NewLabel");
    fresh->mouse_filter = engine::Control::MouseFilter::Ignore;
    // The marker ends at the line's right edge, from 730 to 880 by default. It is far taller than
    // the 48-high line, so y = -50 puts its middle at 25, close to the line's own.
    fresh->set_rect({{inner - 150.0f, -50.0f}, {150.0f, 150.0f}});
    fresh->rect_rotation = -12.0f;
    fresh->rect_pivot_offset = {75.0f, 75.0f};
    image(fresh, "NewBadge", "GUI/Panel/new_badge", {});
    // The word stays on the burst's solid middle in every language.
    const float word = l.new_badge_word_width;
    // Centres the word's box on the burst: 108 wide leaves (150 - 108) / 2 = 21 at each side.
    auto* word_label =
        label(fresh, "NewText", {{(150.0f - word) * 0.5f, 0.0f}, {word, 150.0f}}, 30, {0.45f, 0.10f, 0.04f});
    word_label->shrink_to_fit = true;
    word_label->set_text("gui_new");
    auto* current = label(content, "CurrScoreLabel", {{}, {inner, 48.0f}}, l.score_font, l.ink);
    current->rect_min_size = {0.0f, 48.0f};

    // Ownership of the display moves into the content box, and the pointer that comes back is only
    // for adjusting it.
    auto* level_cash = content->add(build_level_cash(l.level_cash));
    level_cash->size_flags_horizontal = engine::Control::k_size_shrink_center;

    auto* publishing = content->make_child<engine::HBoxContainer>("PublishingPanel");
    publishing->separation = 16.0f;
    publishing->alignment = engine::BoxContainer::Alignment::Center;
    auto* field = gui_parts::name_field(publishing, "NameField", 34, l.ink);
    field->placeholder_text = "gui_name_placeholder";
    field->max_length = 16;
    auto* publish = button(publishing, "Publish", "GUI/Panel/publish_button");
    publish->size_flags_vertical = engine::Control::k_size_shrink_center;
    auto* publish_caption = label(publishing, "PublishCaption", {{}, {200.0f, 60.0f}}, l.caption_font, l.ink,
                                  0, engine::HAlign::Left);
    publish_caption->rect_min_size = {200.0f, 60.0f};
    publish_caption->size_flags_vertical = engine::Control::k_size_shrink_center;
    publish_caption->set_text("gui_publish");

    auto* tips_row = content->make_child<engine::HBoxContainer>("TipsRow");
    tips_row->separation = 14.0f;
    auto* bulb = image(tips_row, "TipBulb", "GUI/Panel/tip_bulb", {});
    bulb->rect_min_size = bulb->texture->get_size();
    bulb->size_flags_vertical = engine::Control::k_size_shrink_center;
    // The last argument turns bold off. The 110 taken from the width covers the 14 gap and a bulb
    // up to 96 wide.
    auto* tips = label(tips_row, "Tips", {{}, {inner - 110.0f, 96.0f}}, l.tip_font, l.ink, 0,
                       engine::HAlign::Left, false);
    tips->autowrap = true;
    tips->rect_min_size = {inner - 110.0f, 96.0f};
    tips->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;

    auto* buttons = content->make_child<engine::HBoxContainer>("Buttons");
    buttons->separation = l.button_gap;
    buttons->alignment = engine::BoxContainer::Alignment::Center;
    captioned_button(buttons, "Retry", "GUI/Panel/retry_button", "gui_retry", l);
    captioned_button(buttons, "Menu", "GUI/Panel/menu_button", "gui_menu", l);
    captioned_button(buttons, "Settings", "GUI/Panel/settings_button", "gui_settings", l);
    auto* to_board =
        captioned_button(buttons, "ToLeaderBoard", "GUI/Panel/leaderboard_button", "gui_leaderboard", l);
    auto* press_me = to_board->make_child<engine::AnimationPlayer>("AnimationPlayer");
    const double t = l.press_me_time;
    // Swells to 1.15 at 0.27 s, is back at 0.54 s and rests until 0.9 s. First and last keys
    // match, so the repeat has no jump.
    press_me->add_animation("press_me", t, true)
        .add_track<engine::Vec2>(
            [to_board](engine::Vec2 s) { to_board->rect_scale = s; },
            {{0.0, {1.0f, 1.0f}}, {t * 0.3, {1.15f, 1.15f}}, {t * 0.6, {1.0f, 1.0f}}, {t, {1.0f, 1.0f}}},
            false, engine::Trans::Sine, engine::Ease::InOut);

    // A child of the panel itself, not of the content box, so no row layout moves it. Its place is
    // computed once from the width: 1000 - 96 - 24 = 880.
    auto* close = button(panel.get(), "CloseButton", "GUI/Panel/close_button");
    close->set_rect({{l.width - 96.0f - 24.0f, 24.0f}, {96.0f, 96.0f}});
    return panel;
}

std::unique_ptr<quorvel::BlackScreen> build_black_screen(const BlackScreenLayout& l) {
    auto screen = std::make_unique<quorvel::BlackScreen>();
    screen->layer = l.layer;
    // The two pictures are only stored on the screen object here; the "LoadingPicture" node below
    // gets no texture of its own in this builder.
    screen->loading_picture = picture("Loading/loading_underpants");
    screen->rare_loading_picture = picture("Loading/loading_underpants_charged");
    auto* overlay = screen->make_child<engine::Control>("Overlay");
    overlay->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    // The overlay swallows touches, so nothing underneath is pressed during a fade.
    overlay->mouse_filter = engine::Control::MouseFilter::Stop;
    auto* black = overlay->make_child<engine::TextureRect>("BlackScreenTexture");
    black->texture = picture("Loading/black_screen");
    black->expand = true;
    black->stretch_mode = engine::TextureRect::StretchMode::Scale;
    black->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    auto* loading = overlay->make_child<engine::TextureRect>("LoadingPicture");
    loading->expand = true;
    loading->stretch_mode = engine::TextureRect::StretchMode::KeepAspectCentered;
    auto* caption = overlay->make_child<engine::Label>("LoadingLabel");
    caption->add_font_override(l.caption_font, true);
    caption->add_color_override("font_color", {0.85f, 0.86f, 0.95f});
    caption->align = engine::HAlign::Center;

    auto* player = screen->make_child<engine::AnimationPlayer>("AnimationPlayer");
    const double t = l.fade_time;
    // Fades the overlay's alpha, which carries the black picture, loading picture and caption
    // together. Each fade starts from a fixed alpha, so starting one halfway through the other
    // makes the overlay jump.
    player->add_animation("enabling", t)
        .add_track<float>([overlay](float a) { overlay->modulate.a = a; }, {{0.0, 0.0f}, {t, 1.0f}});
    player->add_animation("disabling", t)
        .add_track<float>([overlay](float a) { overlay->modulate.a = a; }, {{0.0, 1.0f}, {t, 0.0f}});
    return screen;
}
