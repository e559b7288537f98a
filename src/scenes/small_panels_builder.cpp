/*
 * Builds the small panels of the menus, each as a light plate with one column of content. Every
 * builder first calls the shared template for the plate and its column, then adds rows from top to
 * bottom, sized by the column's inner width. Rows that expand take the height left over and so
 * push the closing buttons to the bottom. The finished panel is handed to the caller, who owns it
 * together with all the nodes inside.
 */
#include "scenes/small_panels_builder.hpp"

#include <type_traits>

#include "engine/core/tween.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/statistics_list.hpp"
#include "scenes/panel_parts.hpp"

using panel_parts::heading;
using panel_parts::style;
using panel_parts::switch_button;
using panel_parts::text;
using panel_parts::text_button;

namespace {

// A panel on the light plate: the panel, its column "Content" inside the margins, and that column's width.
template <class P>
struct Plated {
    // Owns the panel until the builder moves it out. The column below is a plain pointer to a
    // child of this panel, so it is valid only while the panel lives.
    std::unique_ptr<P> panel;
    engine::VBoxContainer* content = nullptr;
    float inner = 0.0f;
};

// A panel of a size on the plate with its column; a sliding one also gets its slide time and tween and
// waits above the screen (the panel places itself when it starts).
template <class P>
Plated<P> plated(engine::Vec2 size, const SmallPanelsLayout& l) {
    // The inner width is what two side margins leave: a panel 1000 wide with margins of 60 has 880
    // for its rows.
    Plated<P> p{std::make_unique<P>(), nullptr, size.x - 2.0f * l.margin};
    panel_parts::plate(p.panel.get());
    // At -1100 a panel up to 1100 tall lies wholly above the top edge. Panels that do not slide
    // start there too.
    p.panel->set_rect({{0.0f, -1100.0f}, size});
    // Decided at compile time, so panel types that have no slide time can use this template as
    // well.
    if constexpr (std::is_base_of_v<quorvel::SlidingPanel, P>) {
        p.panel->slide_time = l.slide_time;
        p.panel->template make_child<engine::Tween>("SlideTween");
    }
    p.content = p.panel->template make_child<engine::VBoxContainer>("Content");
    // Top and bottom get 0.7 of the side margin each, hence 1.4 off the height. With a margin of
    // 60 and a height of 800 the column starts at 42 and is 716 tall, leaving 42 below.
    p.content->set_rect({{l.margin, l.margin * 0.7f}, {p.inner, size.y - 1.4f * l.margin}});
    p.content->separation = 18.0f;
    return p;
}

// The button that ends a panel, centred under its column.
void closing_button(engine::Node* content, const std::string& name, const std::string& key, float width) {
    // Without this flag the column would stretch the button across its whole width.
    text_button(content, name, key, width, true)->size_flags_horizontal =
        engine::Control::k_size_shrink_center;
}

// The label spans the given width, so centring its text centres it on the column.
engine::Label* title(engine::Node* parent, const std::string& name, const std::string& key, float width) {
    auto* t = text(parent, name, key, style().title_font, style().ink, engine::HAlign::Center);
    t->rect_min_size = {width, 70.0f};
    return t;
}

// A wrapping text needs a set width to break its lines against. The minimum height reserves the
// room, so a short text does not pull the rows below it upwards.
engine::Label* body(engine::Node* parent, const std::string& name, float width, float height) {
    auto* b = text(parent, name, "", style().body_font, style().ink, engine::HAlign::Center);
    b->autowrap = true;
    b->rect_min_size = {width, height};
    return b;
}

// A centred row of a panel's choices.
engine::HBoxContainer* button_row(engine::Node* parent, const std::string& name = "Buttons",
                                  float gap = 40.0f) {
    auto* row = parent->make_child<engine::HBoxContainer>(name);
    row->separation = gap;
    row->alignment = engine::BoxContainer::Alignment::Center;
    return row;
}

// A picture at its own size, centred across its column, that lets touches through.
engine::TextureRect* centred_picture(engine::Node* parent, const std::string& name,
                                     const std::string& picture) {
    auto* r = parent->make_child<engine::TextureRect>(name);
    r->texture = engine::load_texture("Custom/Images/GUI/Settings/" + picture + ".png");
    r->mouse_filter = engine::Control::MouseFilter::Ignore;
    // The size comes from the loaded picture, so the picture must exist by now.
    r->rect_min_size = r->texture->get_size();
    r->size_flags_horizontal = engine::Control::k_size_shrink_center;
    return r;
}

// Added to the panel itself and not to its column, which would otherwise place it as a row. The
// size must be the panel's own: a width of 1000 puts the 96 wide cross at 880, 24 from the right
// and top edges.
void close_cross(engine::Node* panel, const std::string& name, engine::Vec2 size) {
    auto* b = panel->make_child<engine::TextureButton>(name);
    b->texture_normal = engine::load_texture("Custom/Images/GUI/Panel/close_button.png");
    b->texture_pressed = engine::load_texture("Custom/Images/GUI/Panel/close_button_pressed.png");
    b->set_rect({{size.x - 96.0f - 24.0f, 24.0f}, {96.0f, 96.0f}});
}

// Each statistic becomes a row named after it, holding the labels "Name" and "Quantity", so a
// figure can be reached by a path such as "TOTAL_BOMBS/Quantity". The order of the list is the
// order on the screen.
void stats_column(engine::Node* list, const char* name, const char* heading_name,
                  std::initializer_list<const char*> rows, float width, const SmallPanelsLayout& l) {
    auto* column = list->make_child<engine::VBoxContainer>(name);
    column->separation = 6.0f;
    column->rect_min_size = {width, 0.0f};
    // Neither fill nor expand: the column keeps the width worked out for it and the columns stay
    // equal.
    column->size_flags_horizontal = 0;
    heading(column, heading_name, "")->rect_min_size = {width, 64.0f};
    for (const char* field : rows) {
        auto* row = column->make_child<engine::HBoxContainer>(field);
        row->rect_min_size = {width, l.stats_row_height};
        auto* name_label = text(row, "Name", "", style().body_font - 2, style().ink);
        // The name takes all the width the figure leaves, which lines the figures up at the
        // column's right edge.
        name_label->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
        // A long name narrows rather than widening its column past the plate.
        name_label->shrink_to_fit = true;
        text(row, "Quantity", "0", style().body_font, style().heading, engine::HAlign::Right)
            ->rect_min_size = {120.0f, l.stats_row_height};
    }
}

}  // namespace

std::unique_ptr<quorvel::LanguagePanel> build_language_panel(const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::LanguagePanel>(l.language_size, l);
    title(content, "Label", "", inner);
    auto* choices = button_row(content, "Choices", 50.0f);
    // The choices take the spare height, so the Back button stays at the bottom of the panel.
    choices->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    for (const auto& [name, key, flag] : {std::tuple{"English", "language_panel_en_button", "en"},
                                          std::tuple{"Russian", "language_panel_ru_button", "ru"}}) {
        // One entry yields three names: "English" makes the box "EnglishBox", the picture
        // "EnglishBadge" and the button "English", with "en" picking the picture "language_en".
        auto* box = choices->make_child<engine::VBoxContainer>(std::string(name) + "Box");
        box->separation = 12.0f;
        // Keeps the box at its own height in the middle of the tall row.
        box->size_flags_vertical = engine::Control::k_size_shrink_center;
        centred_picture(box, std::string(name) + "Badge", std::string("language_") + flag);
        text_button(box, name, key, l.button_width, true);
    }
    auto* back = text_button(content, "Back", "language_panel_back", l.button_width * 0.8f);
    back->size_flags_horizontal = engine::Control::k_size_shrink_center;
    // The move has to be written out here and in the other builders: a name from a structured
    // binding is not moved by a plain return, and a unique_ptr cannot be copied.
    return std::move(panel);
}

std::unique_ptr<quorvel::Statistics> build_statistics(const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::Statistics>(l.statistics_size, l);
    title(content, "Title", "", inner);
    auto* list = content->make_child<quorvel::StatisticsList>();
    list->separation = 60.0f;
    list->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    // Three columns share what the two gaps leave, so the 60 must match the list's separation
    // above. An inner width of 1200 gives 360 each.
    const float column = (inner - 2.0f * 60.0f) / 3.0f;
    stats_column(list, "CollectedColumn", "Collected",
                 {"TOTAL_UNDERPANTS", "TOTAL_X2", "TOTAL_MAGNETS", "TOTAL_SHIELDS", "TOTAL_USED_MAGNETS",
                  "TOTAL_USED_SHIELDS"},
                 column, l);
    stats_column(
        list, "SurvivedColumn", "Survived",
        {"TOTAL_BOMBS", "TOTAL_ROCKETS", "TOTAL_INVASIONS", "TOTAL_RUSHES", "TOTAL_LASERS", "TOTAL_VANS"},
        column, l);
    stats_column(list, "OtherColumn", "Other",
                 {"HIGH_SCORE", "TOTAL_GAMES", "TOTAL_FLEX_EFFECTS", "TOTAL_DEATHS"}, column, l);
    closing_button(content, "Exit", "stats_exit", l.button_width);
    return std::move(panel);
}

std::unique_ptr<quorvel::ResetSavePanel> build_reset_save_panel(const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::ResetSavePanel>(l.reset_size, l);
    auto* text1 = body(content, "Text", inner, 120.0f);
    // The first text takes the heading font in place of the body font, which sets the question
    // apart from the text under it.
    text1->add_font_override(style().heading_font, true);
    body(content, "Text2", inner, 150.0f);
    auto* row = button_row(content);
    text_button(row, "Yes", "reset_save_panel_yes_button", l.button_width);
    text_button(row, "No", "reset_save_panel_no_button", l.button_width, true);
    return std::move(panel);
}

std::unique_ptr<quorvel::RateUs> build_rate_us(const std::string& store_url, const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::RateUs>(l.rate_size, l);
    // The address is only stored here; building the panel opens nothing.
    panel->store_url = store_url;
    title(content, "Headline", "", inner);
    centred_picture(content, "Stars", "rate_stars");
    body(content, "Text", inner, 110.0f);
    auto* check = switch_button(content, "DontRemind", "rate_dont_remind");
    // Keeps the switch at its own width in the middle, like the picture above it.
    check->size_flags_horizontal = engine::Control::k_size_shrink_center;
    auto* row = button_row(content);
    text_button(row, "Yes", "rate_yes", l.button_width, true);
    text_button(row, "Later", "rate_later", l.button_width);
    return std::move(panel);
}

std::unique_ptr<quorvel::Policy> build_policy(const std::string& data_folder, const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::Policy>(l.policy_size, l);
    panel->data_folder_url = data_folder;
    title(content, "Title", "", inner);
    auto* scroll = content->make_child<engine::ScrollContainer>("Scroll");
    // The scroll area gets the height between the title and the buttons, so long texts scroll and
    // the buttons stay in view.
    scroll->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    auto* column = scroll->make_child<engine::VBoxContainer>("Texts");
    // 20 narrower than the scroll area, which leaves a free strip beside the texts. The labels
    // below use the same width and must change with it.
    column->rect_min_size = {inner - 20.0f, 0.0f};
    // Both languages get a label of the same look, and neither is hidden here.
    for (const char* name : {"EnglishText", "RussianText"}) {
        auto* t = column->make_child<engine::RichTextLabel>(name);
        t->add_font_override(style().body_font - 6);
        t->add_color_override("default_color", style().ink);
        t->add_color_override("font_color", style().ink);
        t->line_spacing = 4.0f;
        // Only the width is set; with no minimum height the label can grow with its text inside
        // the scroll area.
        t->rect_min_size = {inner - 20.0f, 0.0f};
    }
    auto* row = button_row(content);
    text_button(row, "DataFolderLink", "policy_open_data_folder", l.button_width * 1.4f);
    text_button(row, "Close", "policy_close", l.button_width, true);
    return std::move(panel);
}

std::unique_ptr<quorvel::LogsPanel> build_logs_panel(const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::LogsPanel>(l.logs_size, l);
    title(content, "Title", "", inner);
    // Four buttons stand in this row, so the gap is half the usual one: together they need four
    // button widths plus 60 within the inner width.
    auto* row = button_row(content, "Files", 20.0f);
    for (const char* name : {"Current", "Log1", "Log2", "Log3"}) text_button(row, name, "", l.button_width);
    auto* scroll = content->make_child<engine::ScrollContainer>("Scroll");
    scroll->size_flags_vertical = engine::Control::k_size_fill | engine::Control::k_size_expand;
    auto* view = text(scroll, "LogView", "", style().note_font, style().ink);
    view->autowrap = true;
    // A log shorter than the view starts at its top.
    view->valign = engine::VAlign::Top;
    view->rect_min_size = {inner - 20.0f, 0.0f};
    closing_button(content, "Close", "logs_panel_close", l.button_width);
    return std::move(panel);
}

std::unique_ptr<quorvel::RewardPanel> build_reward_panel(const SmallPanelsLayout& l) {
    auto [panel, content, inner] = plated<quorvel::RewardPanel>(l.reward_size, l);
    auto* picture = centred_picture(content, "Picture", "reward_tv");
    // A child of the picture, so its position counts from the picture's corner and stays right
    // wherever the column centres the picture.
    auto* loading = picture->make_child<engine::TextureRect>("Loading");
    loading->texture = engine::load_texture("Custom/Images/GUI/Settings/loading_ring.png");
    loading->mouse_filter = engine::Control::MouseFilter::Ignore;
    // The ring turns over the set's screen, which sits left of the picture's middle.
    loading->set_rect({l.reward_loading_pos, loading->texture->get_size()});
    // Turning around its middle keeps the ring in place.
    loading->rect_pivot_offset = loading->texture->get_size() * 0.5f;
    body(content, "Text", inner, 130.0f);
    auto* reward =
        text(content, "RewardLabel", "", style().title_font, {0.85f, 0.55f, 0.05f}, engine::HAlign::Center);
    // This row and the joke's row keep fixed minimum heights, so the exit button does not move
    // when their texts change between one line and none.
    reward->rect_min_size = {inner, 64.0f};
    auto* joke = text(content, "Joke", "", style().note_font, style().note, engine::HAlign::Center);
    joke->rect_min_size = {inner, 34.0f};
    closing_button(content, "ExitButton", "", l.button_width * 1.2f);
    // Takes the same size the plate was made with, so the cross sits in the panel's corner.
    close_cross(panel.get(), "CloseButton", l.reward_size);
    return std::move(panel);
}
