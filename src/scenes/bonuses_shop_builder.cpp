/*
 * Lays out the bonus upgrade page for the current screen size, with the rows on the left and the
 * description panel on the right. The panel is placed first, since the rows take the width left of
 * it and shrink together when that is too little. Row contents are laid out at full size and
 * scaled through their parent. Prices and level texts stay empty here; only their labels are made.
 */
#include "scenes/bonuses_shop_builder.hpp"

#include <algorithm>
#include <array>

#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_progress.hpp"
#include "scenes/shop_parts.hpp"

using shop_parts::k_ink;

namespace {

// bonus is the row's node name, picture its icon and name_key the text key of its caption.
struct RowArt {
    const char* bonus;
    const char* picture;
    const char* name_key;
};

constexpr std::array<RowArt, 3> k_rows{{{"X2", "Items/Bonuses/x2", "shop_bonuses_x2_name"},
                                        {"Shield", "Items/Bonuses/shield", "shop_bonuses_shield_name"},
                                        {"Magnet", "Items/Bonuses/magnet", "shop_bonuses_magnet_name"}}};

void add_row(engine::Control* rows, const RowArt& art, float y, const BonusesShopLayout& l) {
    auto* row = shop_parts::plate_panel(rows, art.bonus, {{0.0f, y}, l.row_size});
    // The row takes the touches itself: a tap chooses it, a drag across it is a swipe.
    row->mouse_filter = engine::Control::MouseFilter::Stop;
    // Centred down the row: (250 - 190) / 2 leaves 30 above and below.
    gui_parts::image(row, "Icon", art.picture, {30.0f, (l.row_size.y - l.icon_size.y) * 0.5f}, l.icon_size);
    gui_parts::label(row, "Name", {{l.gauge_pos.x, 24.0f}, {700.0f, 56.0f}}, l.row_name_font, k_ink, 0,
                     engine::HAlign::Left);
    static_cast<engine::Label*>(row->get_node("Name"))->set_text(art.name_key);
    auto* gauge = row->make_child<engine::TextureProgress>("Gauge");
    gauge->texture_under = gui_parts::picture("Shop/gauge_under");
    gauge->texture_progress = gui_parts::picture("Shop/gauge_progress");
    gauge->set_max(quorvel::BonusesShop::k_max_level);
    gauge->set_step(1.0);
    // The gauge lets touches through, so a tap on it still chooses the row.
    gauge->mouse_filter = engine::Control::MouseFilter::Ignore;
    gauge->set_rect({l.gauge_pos, gauge->texture_under->get_size()});
    gui_parts::label(row, "PriceLabel", {{l.price_x0, l.price_y}, l.price_size}, l.price_font, k_ink);
}

}  // namespace

std::unique_ptr<quorvel::BonusesShop> build_bonuses_shop(const BonusesShopLayout& l) {
    auto page = std::make_unique<quorvel::BonusesShop>();
    const engine::Vec2 screen = engine::screen_size();
    page->set_size(screen);
    page->mouse_filter = engine::Control::MouseFilter::Ignore;
    // Handed over for use after building; price_label_x0 has to match the x that add_row gives the
    // price labels.
    page->max_touch_pos_diff = l.max_touch_pos_diff;
    page->price_label_x0 = l.price_x0;
    page->price_label_step = l.price_step;
    page->dimmed_alpha = l.dimmed_alpha;
    page->reveal_speed = l.reveal_speed;

    const float k = shop_parts::squeeze(screen.x);
    const engine::Vec2 panel_size{l.panel_size.x * k, l.panel_size.y};
    // With k = 1 on a 1920-wide screen the panel spans 1350 to 1880. Only widths and x offsets are
    // squeezed; heights stay.
    const engine::Vec2 panel_pos{screen.x - l.panel_from_right.x * k, l.panel_from_right.y};
    // Rows too wide for the room left of the panel shrink as a whole (their gauges are pictures); they
    // spread a little down the panel's height and stand centred beside it.
    const float rows_room = panel_pos.x - l.row_gap - l.rows_pos.x;
    // With the panel at 1350 the room is 1350 - 30 - 40 = 1280, more than 1270, so the scale is 1;
    // a room of 1016 gives 0.8.
    const float rows_scale = std::min(1.0f, rows_room / l.row_size.x);
    const float rows_count = static_cast<float>(k_rows.size());
    // The panel height is divided by the scale because gaps are measured before scaling. At scale
    // 1 this gives (870 - 750) / 2 = 60; at 0.8 it gives 168.75, which the clamp cuts to 60. The
    // division needs at least two rows.
    const float spread = (panel_size.y / rows_scale - rows_count * l.row_size.y) / (rows_count - 1.0f);
    const float gap = std::clamp(spread, l.row_gap, l.row_gap * 2.0f);
    const float rows_height = (rows_count * l.row_size.y + (rows_count - 1.0f) * gap) * rows_scale;
    auto* rows = page->make_child<engine::Control>("Rows");
    // At scale 0.8 the rows are 696 high and start 87 below the panel's top; rows taller than the
    // panel start level with it.
    rows->set_position({l.rows_pos.x, panel_pos.y + std::max(0.0f, panel_size.y - rows_height) * 0.5f});
    rows->rect_scale = {rows_scale, rows_scale};
    rows->mouse_filter = engine::Control::MouseFilter::Ignore;
    float y = 0.0f;
    for (const RowArt& art : k_rows) {
        add_row(rows, art, y, l);
        y += l.row_size.y + gap;
    }
    auto* panel = shop_parts::plate_panel(page.get(), "Description", {panel_pos, panel_size});
    const float inner = panel_size.x - 60.0f;
    auto* title = gui_parts::label(
        panel, "Title", {{l.title_clear_left, 30.0f}, {panel_size.x - l.title_clear_left - 30.0f, 120.0f}},
        l.title_font, k_ink);
    title->autowrap = true;
    auto* scroll = panel->make_child<engine::ScrollContainer>("DescriptionScroll");
    // With the default layout the texts scroll between 160 and 700 and the button starts at 724,
    // which keeps them apart.
    const float scroll_bottom = panel_size.y - l.upgrade_size.y - 60.0f;
    scroll->set_rect({{30.0f, 160.0f}, {inner, scroll_bottom - 160.0f}});
    scroll->rect_clip_content = true;
    auto* levels = scroll->make_child<engine::VBoxContainer>("Levels");
    levels->separation = 4.0f;
    levels->size_flags_horizontal = engine::Control::k_size_fill | engine::Control::k_size_expand;
    levels->mouse_filter = engine::Control::MouseFilter::Pass;
    // Level 0 is included, so there are k_max_level + 1 pairs of title and text.
    for (int i = 0; i <= quorvel::BonusesShop::k_max_level; ++i) {
        auto* level_title =
            gui_parts::label(levels, "Level" + std::to_string(i) + "Title", {{}, {inner, 44.0f}},
                             l.level_title_font, k_ink, 3, engine::HAlign::Left);
        level_title->rect_min_size = {inner, 44.0f};
        // "Level 1 (now)" is longer in some languages than a narrow panel is wide.
        level_title->shrink_to_fit = true;
        level_title->add_color_override("font_outline_color", k_ink);
        auto* text = gui_parts::label(levels, "Level" + std::to_string(i) + "Text", {{}, {inner, 120.0f}},
                                      l.level_text_font, k_ink, 0, engine::HAlign::Left, false);
        text->rect_min_size = {inner, 120.0f};
        text->valign = engine::VAlign::Top;
    }
    shop_parts::caption_button(
        panel, "UpgradeButton", "shop_bonuses_upgrade_button",
        {{(panel_size.x - l.upgrade_size.x * k) * 0.5f, panel_size.y - l.upgrade_size.y - 36.0f},
         {l.upgrade_size.x * k, l.upgrade_size.y}},
        "Shop/Button", l.upgrade_font);
    scroll->add_to_group("sliders");
    page->make_child<engine::VisibilityNotifier2D>("Notifier")->position = screen * 0.5f;
    page->make_child<engine::Tween>("Reveal");
    return page;
}
