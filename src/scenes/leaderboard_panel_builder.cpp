/*
 * Builds the leaderboard panel as a tree of controls: a column with headline, record and place
 * figures, nickname row, caption and list of top entries, plus a trophy and a close button set
 * directly on the panel. The column stacks its children in the order they are added, so the order
 * of the build calls is the order on screen. Sizes come from the layout, and the inner width
 * worked out from the panel's size and margins is handed down to the rows. A separate function
 * makes the hidden area for dismissing the keyboard.
 */
#include "scenes/leaderboard_panel_builder.hpp"

#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/line_edit.hpp"
#include "scenes/gui_builder_parts.hpp"

using gui_parts::button;
using gui_parts::image;
using gui_parts::label;
using gui_parts::picture;

namespace {

// A label that sizes its row: the box layout reads its minimum size.
engine::Label* cell(engine::Node* parent, const char* name, engine::Vec2 size, int font, engine::Color ink,
                    engine::HAlign align = engine::HAlign::Center) {
    // The rectangle starts at the origin because the parent box decides the position. The minimum
    // size set next keeps the cell's room whatever text it holds, and the vertical flag centres it
    // instead of stretching it to the row's height.
    auto* l = label(parent, name, {{}, size}, font, ink, 0, align);
    l->rect_min_size = size;
    l->size_flags_vertical = engine::Control::k_size_shrink_center;
    return l;
}

// Children go in from left to right as icon, headline and figure, twice. The four cells take 670
// and the five gaps 60, so 730 plus the widths of both icons has to fit into the inner width.
void build_stats(engine::Node* content, float inner, const LeaderboardPanelLayout& l) {
    auto* stats = content->make_child<engine::HBoxContainer>("Stats");
    stats->separation = 12.0f;
    stats->alignment = engine::BoxContainer::Alignment::Center;
    stats->rect_min_size = {inner, 64.0f};
    auto* star = image(stats, "RecordIcon", "GUI/LeaderBoard/record_icon", {});
    // The icon's room is read from its picture, so a larger picture widens the row.
    star->rect_min_size = star->texture->get_size();
    star->size_flags_vertical = engine::Control::k_size_shrink_center;
    cell(stats, "RecordHeadline", {200.0f, 56.0f}, l.stat_headline_font, l.soft_ink, engine::HAlign::Left);
    cell(stats, "RecordLabel", {190.0f, 56.0f}, l.stat_font, l.ink, engine::HAlign::Left);
    auto* podium = image(stats, "PlaceIcon", "GUI/LeaderBoard/place_icon", {});
    podium->rect_min_size = podium->texture->get_size();
    podium->size_flags_vertical = engine::Control::k_size_shrink_center;
    cell(stats, "PlaceHeadline", {150.0f, 56.0f}, l.stat_headline_font, l.soft_ink, engine::HAlign::Left);
    cell(stats, "PlaceLabel", {130.0f, 56.0f}, l.stat_font, l.ink, engine::HAlign::Left);
}

void build_nickname_row(engine::Node* content, const LeaderboardPanelLayout& l) {
    auto* row = content->make_child<engine::HBoxContainer>("NicknameRow");
    row->separation = 20.0f;
    row->alignment = engine::BoxContainer::Alignment::Center;
    auto* field = gui_parts::name_field(row, "NicknameField", l.field_font, l.ink);
    field->max_length = l.nickname_length;
    auto* publish = button(row, "PublishButton", "GUI/Panel/button_green");
    publish->size_flags_vertical = engine::Control::k_size_shrink_center;
    // The caption is as wide as the button's minimum size, so the button has to be made first and
    // its picture decides the width.
    auto* caption = label(publish, "PublishCaption", {{0.0f, 0.0f}, {publish->rect_min_size.x, 100.0f}},
                          l.button_font, {1.0f, 1.0f, 1.0f}, 4);
    // The caption covers the button; ignoring the mouse lets presses reach the button underneath.
    caption->mouse_filter = engine::Control::MouseFilter::Ignore;
}

void build_tops_list(engine::Node* content, float inner, const LeaderboardPanelLayout& l) {
    auto* list = content->make_child<engine::VBoxContainer>("TopsList");
    list->separation = l.list_row_gap;
    list->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    // Reserves room for ten rows, each counted with a gap, one gap more than ten rows need. The
    // height holds even while the list has fewer entries.
    list->rect_min_size = {inner, 10 * (l.list_row_height + l.list_row_gap)};

    // The row is a plain panel, not a box, so its cells do not push each other along: each has a
    // fixed place, and changing one width means checking its neighbours.
    auto* example = list->make_child<engine::Panel>("ExampleRow");
    example->add_stylebox_override("panel", gui_parts::plate_style("GUI/LeaderBoard/row", 22.0f));
    example->mouse_filter = engine::Control::MouseFilter::Ignore;
    example->rect_min_size = {inner, l.list_row_height};
    const float h = l.list_row_height;
    auto row_label = [&](const char* name, float x, float w, engine::HAlign align) {
        auto* c = label(example, name, {{x, 0.0f}, {w, h}}, l.row_font, l.ink, 0, align);
        // Names and figures come from the board, never from the translation table; a wide name or a big score
        // shrinks to its cell instead of running into the next one.
        c->auto_translate = false;
        c->shrink_to_fit = true;
        return c;
    };
    // Ends at 14 + 96 = 110, which leaves 20 before the name at 130.
    row_label("Place", 14.0f, 96.0f, engine::HAlign::Right);
    // The name takes the room up to the score cell, less a gap.
    row_label("Name", 130.0f, inner - l.score_cell_back - 140.0f, engine::HAlign::Left);
    // The "back" values are distances from the row's right edge to an item's left edge. The name
    // cell ends at 130 + inner - back - 140, which is 10 short of where this one starts.
    row_label("Score", inner - l.score_cell_back, l.score_cell_width, engine::HAlign::Right);
    // Shown on the rows of entries whose run the board replayed to their score.
    auto* mark = image(example, "Verified", "GUI/LeaderBoard/verified_mark", {});
    mark->set_position({inner - l.verified_mark_back, (h - mark->get_size().y) * 0.5f});
    mark->hide();
    auto* watch = button(example, "Watch", "GUI/LeaderBoard/watch_button");
    watch->set_rect(
        {{inner - l.watch_button_back, (h - watch->rect_min_size.y) * 0.5f}, watch->rect_min_size});
    watch->hide();

    auto* loading = image(list, "LoadingIndicator", "GUI/LeaderBoard/loading", {});
    loading->rect_min_size = loading->texture->get_size();
    // The pivot is half the size, so the indicator turns about its own centre. It is derived from
    // the minimum size, which must be set first; the shrink flag below keeps the column from
    // stretching the picture and leaving the pivot off centre.
    loading->rect_pivot_offset = loading->rect_min_size * 0.5f;
    loading->size_flags_horizontal = engine::Control::k_size_shrink_center;
}

}  // namespace

std::unique_ptr<quorvel::LeaderboardPanel> build_leaderboard_panel(const LeaderboardPanelLayout& l) {
    // Class LeaderboardPanel on the node "LeaderBoard", the name paths and scripts use.
    auto board = std::make_unique<quorvel::LeaderboardPanel>();
    board->update_time_limit = l.update_time_limit;
    board->loading_turns_per_second = l.loading_turns_per_second;
    board->add_stylebox_override("panel", gui_parts::plate_style("GUI/LeaderBoard/panel", 90.0f));
    panel_parts::give_slides(*board, l.slide, l.size);
    auto* timer = board->make_child<engine::Timer>("AutoUpdateTimer");
    timer->wait_time = l.auto_update_time;
    timer->autostart = true;

    image(board.get(), "Trophy", "GUI/LeaderBoard/trophy", l.trophy_pos, {l.trophy_size, l.trophy_size});
    auto* content = board->make_child<engine::VBoxContainer>("Content");
    content->separation = l.row_gap;
    // Anchored to all four edges of the panel, so the right and bottom offsets are negative to
    // point inwards. The top margin serves the bottom as well.
    content->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    content->offset_left = l.margin_x;
    content->offset_right = -l.margin_x;
    content->offset_top = l.margin_top;
    content->offset_bottom = -l.margin_top;
    // Has to agree with the side offsets above: a panel 1000 wide with margins of 50 leaves 900
    // for the rows.
    const float inner = l.size.x - 2.0f * l.margin_x;

    auto* headline = cell(content, "Headline", {inner, 64.0f}, l.headline_font, l.ink);
    headline->size_flags_horizontal = engine::Control::k_size_shrink_center;
    build_stats(content, inner, l);
    build_nickname_row(content, l);
    cell(content, "ActionCaption", {inner, 36.0f}, l.caption_font, l.soft_ink);
    build_tops_list(content, inner, l);

    auto* close = button(board.get(), "CloseButton", "GUI/Panel/close_button");
    // A square of 96 kept 28 from the top and right edges, worked out from the layout's width; it
    // lies outside the column, so the rows do not move it.
    close->set_rect({{l.size.x - 96.0f - 28.0f, 28.0f}, {96.0f, 96.0f}});
    return board;
}

// Returned on its own, hidden and without a size or handler; the caller places it in the tree.
// Once shown, it stops presses on it from reaching the controls behind.
std::unique_ptr<engine::BaseButton> build_keyboard_dismiss_area() {
    auto area = std::make_unique<engine::BaseButton>("KeyboardDismissArea");
    area->mouse_filter = engine::Control::MouseFilter::Stop;
    area->hide();
    return area;
}
