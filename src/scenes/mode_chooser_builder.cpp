/*
 * Builds the mode chooser: a large story button, a row of three further modes, a tip, an exit
 * button, an information card and two timers. Everything is placed in layout units under one
 * scaled root, so the helpers work with plain frame coordinates. The helpers attach their nodes to
 * the chooser, which owns them, and the caller owns the chooser.
 */
#include "scenes/mode_chooser_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "menus/mode_button.hpp"
#include "scenes/menu_parts.hpp"

namespace {

const engine::Color k_ink{0.114f, 0.106f, 0.180f};
const engine::Color k_white{1.0f, 1.0f, 1.0f};

// The mode string becomes the node's name and also decides whether the lock shows, so it must
// match exactly, capitals included. The rectangle is in the parent's units.
void mode_button(engine::Node* parent, const char* mode, const char* icon, engine::Rect2 rect,
                 const ModeChooserLayout& l) {
    // Class ModeButton on a node named after its mode ("STORY" ...).
    auto* b = parent->make_child<quorvel::ModeButton>(mode);
    b->texture_normal = gui_parts::picture("Menu/Modes/mode_card");
    b->texture_pressed = gui_parts::picture("Menu/Modes/mode_card_pressed");
    b->expand = true;
    b->set_rect(rect);
    b->rect_pivot_offset = rect.size * 0.5f;
    const float s = l.icon_size;
    auto* picture = gui_parts::image(b, "Icon", std::string("Menu/Modes/") + icon,
                                     {(rect.size.x - s) * 0.5f, 24.0f}, {s, s});
    picture->expand = true;
    auto* lock = gui_parts::image(b, "Lock", "Menu/Modes/lock", {rect.size.x - 92.0f, 16.0f}, {76.0f, 76.0f});
    // The conversion to std::string compares the text; comparing two char pointers would compare
    // addresses. Only STORY starts without a lock.
    lock->set_visible(std::string(mode) != "STORY");
    // The caption starts 4 units below the icon, which ends at s + 24, and stops 16 units above
    // the card's lower edge.
    auto* caption =
        gui_parts::label(b, "Name", {{10.0f, s + 28.0f}, {rect.size.x - 20.0f, rect.size.y - s - 44.0f}},
                         l.caption_font, k_white, 5);
    (void)caption;
}

void build_card(quorvel::ModeChooser& chooser, const ModeChooserLayout& l) {
    auto* card = chooser.make_child<engine::Panel>("InfoCard");
    card->add_stylebox_override("panel", menu_parts::plate("GUI/Panel/panel", 80.0f));
    const engine::Vec2 size = l.card_size;
    card->set_rect(
        {{(menu_parts::ref_width() - size.x) * 0.5f, (menu_parts::k_ref_height - size.y) * 0.5f}, size});
    // The pivot in the middle makes the card grow from its centre when the animation scales it.
    card->rect_pivot_offset = size * 0.5f;
    auto* icon = gui_parts::image(card, "Icon", "Menu/Modes/story", {60.0f, 50.0f}, {130.0f, 130.0f});
    icon->expand = true;
    // Ends at size.x - 130, which leaves 10 units before the close button that starts at size.x -
    // 120.
    auto* headline = gui_parts::label(card, "Headline", {{210.0f, 60.0f}, {size.x - 340.0f, 110.0f}},
                                      l.headline_font, k_ink, 0, engine::HAlign::Left);
    (void)headline;
    auto* text = card->make_child<engine::RichTextLabel>("Text");
    // Leaves 60 units free at each side and 40 at the bottom, whatever the card's size.
    text->set_rect({{60.0f, 200.0f}, {size.x - 120.0f, size.y - 240.0f}});
    text->add_font_override(l.card_font);
    text->add_color_override("default_color", k_ink);
    text->add_color_override("font_color", k_ink);
    auto* close = gui_parts::button(card, "CloseButton", "GUI/Panel/close_button");
    close->set_rect({{size.x - 96.0f - 24.0f, 24.0f}, {96.0f, 96.0f}});
    auto* player = card->make_child<engine::AnimationPlayer>("AnimationPlayer");
    auto& a = player->add_animation("enabling", l.card_time);
    // Back easing on the way out carries the scale a little past 1.0 before it settles there.
    a.add_track<float>(
        [card](float v) {
            card->rect_scale = {v, v};
        },
        {{0.0, 0.6f}, {l.card_time, 1.0f}}, false, engine::Trans::Back, engine::Ease::Out);
    // Opacity also drives visibility: at exactly zero the card is hidden, and any value above that
    // shows it. Both tracks end at card_time, so they finish together.
    a.add_track<float>(
        [card](float v) {
            card->modulate.a = v;
            card->set_visible(v > 0.0f);
        },
        {{0.0, 0.0f}, {l.card_time, 1.0f}});
}

}  // namespace

std::unique_ptr<quorvel::ModeChooser> build_mode_chooser(const ModeChooserLayout& l) {
    // Class ModeChooser on the node "FlexModes", the name paths and scripts use.
    auto chooser = std::make_unique<quorvel::ModeChooser>();
    const float k = menu_parts::unit_scale();
    const float w = menu_parts::ref_width();
    const float cx = menu_parts::ref_centre_x();
    chooser->rect_scale = {k, k};
    chooser->set_rect({{}, {w, menu_parts::k_ref_height}});
    // This height is fixed, while the ordinary card's follows the layout, so changing card_size
    // leaves it as it is.
    chooser->golden_card_height = 500.0f;
    chooser->card_height = l.card_size.y;
    auto* title =
        gui_parts::label(chooser.get(), "Title", {{0.0f, l.title_y}, {w, 100.0f}}, l.title_font, k_white, 6);
    (void)title;
    mode_button(chooser.get(), "STORY", "story", {{cx - l.story_size.x * 0.5f, l.story_y}, l.story_size}, l);
    // Three cards and the two gaps between them. With cards 300 wide and gaps of 30 the row is
    // 960, so around a centre of 960 the cards start at 480, 810 and 1140.
    const float row = 3.0f * l.mode_size.x + 2.0f * l.modes_gap;
    const char* modes[][2] = {{"CHILL", "chill"}, {"GOLDEN", "golden"}, {"EVENTS", "events"}};
    for (int i = 0; i < 3; ++i) {
        const float x = cx - row * 0.5f + static_cast<float>(i) * (l.mode_size.x + l.modes_gap);
        mode_button(chooser.get(), modes[i][0], modes[i][1], {{x, l.modes_y}, l.mode_size}, l);
    }
    // The 1400-unit box just fits a 4:3 view, 1440 units wide, with 20 to spare at each side;
    // longer tips wrap.
    auto* tip = gui_parts::label(chooser.get(), "Tip", {{cx - 700.0f, l.tip_y}, {1400.0f, 120.0f}},
                                 l.tip_font, k_white, 3, engine::HAlign::Center, false);
    tip->autowrap = true;
    auto* exit = gui_parts::button(chooser.get(), "ExitButton", "Menu/back_button");
    exit->expand = true;
    exit->rect_min_size = {};
    // Sits 60 units to the right of the story button, with their tops level.
    exit->set_rect({{cx + l.story_size.x * 0.5f + 60.0f, l.story_y}, l.exit_size});
    build_card(*chooser, l);
    // Fires once per start and is not set to start by itself, unlike the colour timer below.
    auto* info = chooser->make_child<engine::Timer>("InfoTimer");
    info->wait_time = l.info_time;
    info->one_shot = true;
    auto* colors = chooser->make_child<engine::Timer>("ColorTimer");
    colors->wait_time = l.color_period;
    colors->autostart = true;
    return chooser;
}
