/*
 * Lays out the cosmetic shop page from the screen size and the layout values, then hands it to the
 * caller. The buy panel's place is worked out first, because the category buttons and, on a narrow
 * screen, the figure are fitted around it. The figure, item list, category buttons and buy panel
 * are then added as children. The screen size is read once, so the positions set here belong to
 * the size at build time.
 */
#include "scenes/cosmetic_shop_builder.hpp"

#include <algorithm>
#include <array>

#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/scroll_container.hpp"
#include "scenes/player_character_builder.hpp"
#include "scenes/shop_parts.hpp"

using shop_parts::caption_button;
using shop_parts::k_ink;

std::unique_ptr<quorvel::CosmeticShop> build_cosmetic_shop(const CosmeticShopLayout& l) {
    auto page = std::make_unique<quorvel::CosmeticShop>();
    const engine::Vec2 screen = engine::screen_size();
    page->set_size(screen);
    page->mouse_filter = engine::Control::MouseFilter::Ignore;
    page->target_character_position = l.bob_height;
    page->character_position_time = l.bob_time;
    // Applied to widths and horizontal gaps only; heights and the list's width stay as the layout
    // gives them.
    const float k = shop_parts::squeeze(screen.x);
    const engine::Vec2 panel_size{l.buy_panel_size.x * k, l.buy_panel_size.y};
    // Only x is measured from the right edge; y counts down from the top.
    const engine::Vec2 panel_pos{screen.x - l.buy_panel_from_right.x * k, l.buy_panel_from_right.y};
    const float category_gap = l.category_gap * k;
    // On a narrow frame the three categories narrow further so they end before the buy panel's corner.
    const float category_room =
        (panel_pos.x - l.categories_clear_right - l.categories_pos.x - 2.0f * category_gap) / 3.0f;
    // The room is what three buttons share after two gaps: with 700 free and gaps of 20, each may
    // be at most (700 - 40) / 3 = 220 wide.
    const engine::Vec2 category_size{std::min(l.category_size.x * k, category_room), l.category_size.y};
    // On a narrow frame the figure stands in the middle of the room the list and the buy panel leave.
    page->character_place = l.character_place;
    // The place is a share of the screen, hence the division. With the list ending at 600 and the
    // panel starting at 1000 on a 1280-wide screen, the figure stands at 800 / 1280 = 0.625.
    if (k < 1.0f) page->character_place.x = (l.list_pos.x + l.list_width + panel_pos.x) * 0.5f / screen.x;
    page->reveal_speed = l.reveal_speed;
    page->lock_drop = l.lock_drop;
    // The extra 20 is the scroll area's inset inside its plate, so this margin matches the bottom
    // of the scroll area, not of the plate. Change both together.
    page->list_bottom_margin = l.list_bottom_margin + 20.0f;
    page->default_buy_style = "Shop/Button";

    auto figure = build_character();
    figure->scale = {l.character_scale, l.character_scale};
    // The page takes ownership, so `figure` is empty after this and must be set up before it.
    page->add(std::move(figure));

    const float list_height = screen.y - l.list_pos.y - l.list_bottom_margin;
    shop_parts::plate_panel(page.get(), "ListPlate", {l.list_pos, {l.list_width, list_height}})
        ->mouse_filter = engine::Control::MouseFilter::Ignore;
    auto* scroll = page->make_child<engine::ScrollContainer>("ItemsScroll");
    scroll->set_rect({l.list_pos + engine::Vec2{20.0f, 20.0f}, {l.list_width - 40.0f, list_height - 40.0f}});
    scroll->rect_clip_content = true;
    auto* list = scroll->make_child<engine::ItemList>("ItemsList");
    list->fixed_icon_size = l.icon_size;
    list->row_padding = l.row_padding;
    list->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    // An empty background lets the plate behind the list show through.
    list->add_stylebox_override("bg", engine::StyleBox::empty());
    list->add_stylebox_override("selected", shop_parts::plate("Shop/row_selected", 40.0f));

    auto* categories = page->make_child<engine::Control>("Categories");
    categories->set_position(l.categories_pos);
    categories->mouse_filter = engine::Control::MouseFilter::Ignore;
    const std::array<std::pair<const char*, const char*>, 3> kinds{
        {{"Skins", "shop_category_skins"}, {"Mods", "shop_category_mods"}, {"Hats", "shop_category_hats"}}};
    float x = 0.0f;
    for (const auto& [name, key] : kinds) {
        caption_button(categories, name, key, {{x, 0.0f}, category_size}, "Shop/Category", l.category_font,
                       k_ink);
        // Positions are relative to the Categories node: buttons 220 wide with gaps of 20 start at
        // 0, 240 and 480.
        x += category_size.x + category_gap;
    }

    auto* panel = shop_parts::plate_panel(page.get(), "BuyPanel", {panel_pos, panel_size});
    // Leaves a margin of 30 on each side of the panel.
    const float inner = panel_size.x - 60.0f;
    // Starts after the space kept clear on the left and ends 30 short of the panel's right edge.
    auto* name = gui_parts::label(
        panel, "NameLabel", {{l.name_clear_left, 30.0f}, {panel_size.x - l.name_clear_left - 30.0f, 80.0f}},
        l.name_font, k_ink);
    name->shrink_to_fit = true;
    auto* description = gui_parts::label(panel, "DescriptionLabel", {{30.0f, 120.0f}, {inner, 360.0f}},
                                         l.description_font, k_ink, 0, engine::HAlign::Center, false);
    description->autowrap = true;
    description->valign = engine::VAlign::Top;
    gui_parts::image(panel, "Lock", "Icons/lock", {(panel_size.x - l.lock_size.x) * 0.5f, l.lock_y},
                     l.lock_size);
    // Leaves `lock_drop` of room under the lock, plus 10: a lock at 500 that is 100 high with a
    // drop of 40 puts the price at 650. The page gets the same `lock_drop`, so the two stay in
    // step.
    gui_parts::label(panel, "PriceLabel",
                     {{30.0f, l.lock_y + l.lock_size.y + l.lock_drop + 10.0f}, {inner, 60.0f}}, l.price_font,
                     k_ink);
    // The width shrinks with the panel, and centring uses that shrunken width, so the button stays
    // in the middle on narrow screens.
    caption_button(
        panel, "BuyButton", "shop_buy_button",
        {{(panel_size.x - l.buy_size.x * k) * 0.5f, panel_size.y - l.buy_size.y - l.buy_bottom_margin},
         {l.buy_size.x * k, l.buy_size.y}},
        "Shop/Button", l.buy_font);

    scroll->add_to_group("sliders");
    page->make_child<engine::VisibilityNotifier2D>("Notifier")->position = screen * 0.5f;
    // Separate tweens let the bob and the reveal run independently of each other.
    page->make_child<engine::Tween>("Bob");
    page->make_child<engine::Tween>("Reveal");
    return page;
}
