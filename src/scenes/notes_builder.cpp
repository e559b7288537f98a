/*
 * Builds the whole notes screen as one tree of controls and hands it over with its parts named but
 * no note in them. The layout values and the screen size, read once, give every rectangle: picture
 * area on the left, text panel beside it, strip of cards below. A separate full-screen layer with
 * its own darkening animations joins after those controls. The pieces start in the state of a
 * screen with no picture chosen.
 */
#include "scenes/notes_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/scroll_container.hpp"
#include "scenes/shop_builder.hpp"
#include "scenes/shop_parts.hpp"

using shop_parts::k_ink;

namespace {

// Adds the layer for viewing a picture full screen. Its sheet and picture ignore the mouse, so a
// tap anywhere lands on the flat CloseArea button that spans the screen.
void add_full_screen(quorvel::Notes& notes, engine::Vec2 screen, const NotesLayout& l) {
    auto* layer = notes.make_child<engine::Control>("FullScreen");
    layer->set_rect({{}, screen});
    layer->mouse_filter = engine::Control::MouseFilter::Ignore;
    auto* dark = layer->make_child<engine::ColorRect>("Darkening");
    dark->color = {0.02f, 0.02f, 0.06f, 1.0f};
    dark->set_rect({{}, screen});
    // The sheet's own colour is opaque and only modulate is animated, so the alpha in modulate is
    // the final opacity: 0 here, 0.85 at the end of the default darkening.
    dark->modulate = {1, 1, 1, 0};
    dark->mouse_filter = engine::Control::MouseFilter::Ignore;
    auto* picture = layer->make_child<engine::TextureRect>("FullPicture");
    picture->expand = true;
    picture->stretch_mode = engine::TextureRect::StretchMode::KeepAspectCentered;
    // A square as high as the screen, centred across it: at 1920 x 1080 it is 1080 wide and starts
    // at x = (1920 - 1080) / 2 = 420.
    picture->set_rect({{(screen.x - screen.y) * 0.5f, 0.0f}, {screen.y, screen.y}});
    picture->mouse_filter = engine::Control::MouseFilter::Ignore;
    auto* close = layer->make_child<engine::Button>("CloseArea");
    close->flat = true;
    close->set_rect({{}, screen});

    // The tracks below hold a plain pointer to the sheet. Player and sheet share the same parent
    // layer, so keep them together if the tree is rearranged.
    auto* player = layer->make_child<engine::AnimationPlayer>("DarkeningPlayer");
    const float a = l.darkening_alpha;
    player->add_animation("enabling_picture", l.darkening_time)
        .add_track<engine::Color>([dark](engine::Color c) { dark->modulate = c; },
                                  {{0.0, {1, 1, 1, 0}}, {l.darkening_time, {1, 1, 1, a}}});
    // The reverse of enabling_picture: it starts at the full darkening alpha, whatever the sheet
    // shows at that moment, so it fits on from a finished enabling.
    player->add_animation("disabling_picture", l.darkening_time)
        .add_track<engine::Color>([dark](engine::Color c) { dark->modulate = c; },
                                  {{0.0, {1, 1, 1, a}}, {l.darkening_time, {1, 1, 1, 0}}});
}

}  // namespace

// The returned pointer owns the tree; the raw pointers used while building belong to their
// parents. Positions come from the screen size at the time of the call, and nothing here moves the
// parts if it changes later.
std::unique_ptr<quorvel::Notes> build_notes(const NotesLayout& l) {
    register_shop_styles();
    auto notes = std::make_unique<quorvel::Notes>();
    const engine::Vec2 screen = engine::screen_size();
    notes->set_size(screen);
    notes->mouse_filter = engine::Control::MouseFilter::Ignore;
    notes->make_child<engine::Tween>("NotesMove");
    notes->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");
    // The same share sizes the example card below, so the screen and its example agree on a card's
    // width.
    notes->button_width_share = l.card_width_share;
    notes->reveal_speed = l.reveal_speed;

    gui_parts::button(notes.get(), "MenuButton", "Notes/back_button")
        ->set_position({screen.x - l.back_from_right.x, l.back_from_right.y});
    auto* title = gui_parts::label(notes.get(), "Title", {{0.0f, l.title_y}, {screen.x, 100.0f}},
                                   l.title_font, shop_parts::k_light, 5);
    title->add_color_override("font_outline_color", k_ink);
    title->set_text("notes_title");

    auto* area = shop_parts::plate_panel(notes.get(), "PictureArea",
                                         {l.picture_pos, {l.picture_side, l.picture_side}});
    area->mouse_filter = engine::Control::MouseFilter::Ignore;
    const float inset = 24.0f;
    // The picture's place within the plate, in the plate's own coordinates: with a side of 580 and
    // an inset of 24 it starts at (24, 24) and is 532 square.
    const engine::Rect2 inside{{inset, inset}, {l.picture_side - 2 * inset, l.picture_side - 2 * inset}};
    // EmptyPicture and Picture fill the same square. The empty one starts visible and the real one
    // hidden, together with its full-screen button.
    auto* empty = gui_parts::image(area, "EmptyPicture", "Notes/empty", inside.position, inside.size);
    empty->stretch_mode = engine::TextureRect::StretchMode::KeepAspectCentered;
    auto* picture = area->make_child<engine::TextureRect>("Picture");
    picture->expand = true;
    picture->stretch_mode = engine::TextureRect::StretchMode::KeepAspectCentered;
    picture->mouse_filter = engine::Control::MouseFilter::Ignore;
    picture->set_rect(inside);
    picture->hide();
    auto* upscale = gui_parts::button(area, "FullScreenButton", "Notes/upscale_button");
    // Sits in the lower right corner, 10 units in from the picture's edges: 24 + 532 - 96 - 10 =
    // 450 on both axes by default.
    upscale->set_position(inside.position + inside.size - l.upscale_size - engine::Vec2{10.0f, 10.0f});
    upscale->hide();
    // The hint's width leaves out the button: by default it runs from x = 24 to 440, ending 10
    // units before the button at 450.
    auto* hint =
        gui_parts::label(area, "UpscaleHint",
                         {{inset, inside.size.y - 30.0f}, {inside.size.x - l.upscale_size.x - 20.0f, 60.0f}},
                         l.hint_font, shop_parts::k_light, 4);
    hint->add_color_override("font_outline_color", k_ink);
    hint->autowrap = true;

    // The text panel takes what the fixed left edge and right margin leave, 1920 - 700 - 70 = 1150
    // on the reference screen, so a wider screen widens the text and not the picture.
    const float text_w = screen.x - l.text_x - l.right_margin;
    // Measured from the foot of the screen, while the plates are measured from the top. At a
    // height of 1080 the strip starts at 780, 40 below the plates' end at 740; a change to either
    // needs the other checked.
    const float strip_y = screen.y - l.strip_from_bottom;
    auto* text_plate = shop_parts::plate_panel(notes.get(), "TextPlate",
                                               {{l.text_x, l.picture_pos.y}, {text_w, l.picture_side}});
    text_plate->mouse_filter = engine::Control::MouseFilter::Ignore;
    gui_parts::label(notes.get(), "Headline",
                     {{l.text_x + 40.0f, l.picture_pos.y + 24.0f}, {text_w - 80.0f, 70.0f}}, l.headline_font,
                     k_ink);
    auto* scroll = notes->make_child<engine::ScrollContainer>("TextScroll");
    // Begins under the headline, which ends 94 below the plate's top, and stops 30 above the
    // plate's foot: 110 + (580 - 140) = 550 of 580.
    scroll->set_rect(
        {{l.text_x + 40.0f, l.picture_pos.y + 110.0f}, {text_w - 80.0f, l.picture_side - 140.0f}});
    scroll->rect_clip_content = true;
    // The height of 10 is only a start. The text wraps at the width of the scroll area, and a long
    // note is read by scrolling.
    auto* text = gui_parts::label(scroll, "Text", {{}, {text_w - 80.0f, 10.0f}}, l.text_font, k_ink, 0,
                                  engine::HAlign::Left, false);
    text->autowrap = true;
    text->valign = engine::VAlign::Top;
    text->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;

    auto* strip = notes->make_child<engine::ScrollContainer>("NotesScroll");
    strip->scroll_horizontal_enabled = true;
    strip->scroll_vertical_enabled = false;
    strip->rect_clip_content = true;
    // The left margin is repeated on the right, giving a width of 1920 - 2 * 70 = 1780. Eight
    // cards of 187.5 with gaps of 18 take 1644 and fit; nine take 1849.5 and have to scroll.
    strip->set_rect({{l.picture_pos.x, strip_y}, {screen.x - 2.0f * l.picture_pos.x, l.strip_height}});
    // A sideways stroke along the cards scrolls them; it must not also swipe the screen away.
    strip->add_to_group("sliders");
    auto* list = strip->make_child<engine::HBoxContainer>("NotesList");
    list->separation = l.card_gap;
    list->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    // On a wide frame the cards stand centred under the plates; on a narrow one they scroll.
    list->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    list->alignment = engine::BoxContainer::Alignment::Center;
    list->mouse_filter = engine::Control::MouseFilter::Pass;
    list->set_size({0.0f, l.strip_height});
    // A card with an empty caption that shows the size and look of one: 250 high and 250 * 0.75 =
    // 187.5 wide by default.
    auto* example = shop_parts::caption_button(list, "ExampleButton", "",
                                               {{}, {l.strip_height * l.card_width_share, l.strip_height}},
                                               "Notes/Card", l.card_font, k_ink);
    example->icon_size = l.card_icon;
    example->add_color_override("font_color_pressed", k_ink);

    // Added after the plates, the strip and the buttons, so the layer comes later in child order
    // than what it is meant to cover.
    add_full_screen(*notes, screen, l);
    notes->make_child<engine::Tween>("Reveal");
    return notes;
}
