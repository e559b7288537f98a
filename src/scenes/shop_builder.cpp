/*
 * Puts together the shop's node tree once, from the screen size at the moment of the call and the
 * values of the layout. The button styles are registered first, then the frame takes ownership of
 * its two pages, and last comes the bar across the top. The bar is worked out from its outer ends
 * inwards: the cash plate fixes the place of the advert button, and that button and the back
 * button bound the room for the tabs. The animations are stored on the nodes they move, with their
 * times and distances fixed here.
 */
#include "scenes/shop_builder.hpp"

#include <algorithm>

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/visibility_notifier_2d.hpp"
#include "engine/ui/theme.hpp"
#include "menus/watch_ad_button.hpp"
#include "scenes/shop_parts.hpp"

using shop_parts::plate;

namespace {

// One style group: its four slots drawn with the given pictures (hover and pressed share one).
void register_group(const std::string& group, const std::string& normal, const std::string& hover,
                    const std::string& disabled, float margin) {
    // The margin is the nine-patch border of the picture, while 12 is the room kept around the
    // caption. A group that needs its own pressed picture has to set that slot again after this
    // call.
    auto& theme = engine::Theme::get();
    theme.set_style(group + "/normal", plate(normal, margin, 12.0f));
    theme.set_style(group + "/hover", plate(hover, margin, 12.0f));
    theme.set_style(group + "/pressed", plate(hover, margin, 12.0f));
    theme.set_style(group + "/disabled", plate(disabled, margin, 12.0f));
}

// Gives the cash label its "not_enough" animation. The label's position is read here and written
// back as absolute positions, so the label must already be in place, and moving it later would
// make the shake jump back to the old spot. With 0.45 seconds and 16 pixels it goes 16 left at
// 0.07 s, 16 right at 0.16 s, 9.6 left at 0.25 s, 6.4 right at 0.34 s and then home.
void add_not_enough(engine::Label* cash, const ShopLayout& l) {
    auto* player = cash->make_child<engine::AnimationPlayer>("NotEnough");
    const double t = l.not_enough_time;
    const engine::Vec2 home = cash->get_position();
    const float s = l.not_enough_shake;
    engine::Animation& a = player->add_animation("not_enough", t);
    a.add_track<engine::Vec2>([cash](engine::Vec2 p) { cash->set_position(p); },
                              {{0.0, home},
                               {t * 0.15, home + engine::Vec2{-s, 0.0f}},
                               {t * 0.35, home + engine::Vec2{s, 0.0f}},
                               {t * 0.55, home + engine::Vec2{-s * 0.6f, 0.0f}},
                               {t * 0.75, home + engine::Vec2{s * 0.4f, 0.0f}},
                               {t, home}});
    // The tint runs beside the shake: full red after a fifth of the time, then a slow fade. Both
    // tracks end on their starting values, so a finished run leaves the label as it was.
    a.add_track<engine::Color>(
        [cash](engine::Color c) { cash->self_modulate = c; },
        {{0.0, {1, 1, 1, 1}}, {t * 0.2, {1.0f, 0.35f, 0.35f, 1.0f}}, {t, {1, 1, 1, 1}}});
}

// A watch-an-advert button drawn like the other picture buttons, with its attention animation: a quick
// swell and wiggle, then a rest, round after round.
quorvel::WatchAdButton* watch_ad_button(engine::Node* parent, const ShopLayout& l) {
    auto* b = parent->make_child<quorvel::WatchAdButton>("WatchAdButton");
    b->texture_normal = gui_parts::picture("Shop/watch_ad_button");
    b->texture_pressed = gui_parts::picture("Shop/watch_ad_button_pressed");
    // The picture's own size becomes the minimum size, which the shop also reads to line the
    // button up with the cash plate.
    b->rect_min_size = b->texture_normal->get_size();
    // Scale and rotation work around the pivot, so it sits in the middle; otherwise the button
    // would swing about its corner.
    b->rect_pivot_offset = b->rect_min_size * 0.5f;
    auto* player = b->make_child<engine::AnimationPlayer>("AnimationPlayer");
    const double t = l.watch_ad_attention_time;
    const float w = l.watch_ad_wiggle;
    // Apart from the last key of each track, the keys are fixed seconds, so the round must last
    // longer than 0.6 s for them to stay in order. With 3 seconds the button moves for 0.6 s and
    // rests for 2.4 s.
    engine::Animation& a = player->add_animation(quorvel::WatchAdButton::k_attention, t, true);
    a.add_track<engine::Vec2>([b](engine::Vec2 s) { b->rect_scale = s; }, {{0.0, {1.0f, 1.0f}},
                                                                           {0.15, {1.12f, 1.12f}},
                                                                           {0.45, {1.12f, 1.12f}},
                                                                           {0.6, {1.0f, 1.0f}},
                                                                           {t, {1.0f, 1.0f}}});
    // The tilts fall in the stretch from 0.15 to 0.45 s where the scale holds at 1.12, and the
    // button is upright again when it is back at its normal size.
    a.add_track<float>([b](float r) { b->rect_rotation = r; },
                       {{0.0, 0.0f}, {0.15, -w}, {0.25, w}, {0.35, -w}, {0.45, w}, {0.6, 0.0f}, {t, 0.0f}});
    return b;
}

// Each page's side panel offers the advert too, from a button on its top-left corner.
void add_panel_watch_ad(engine::Node* page, const std::string& panel_name, const ShopLayout& l) {
    // A page without a panel of this name simply gets no button. The button becomes a child of the
    // panel, so its offset counts from the panel's corner and it moves along with the panel.
    auto* panel = page->get_node<engine::Control>(panel_name);
    if (!panel) return;
    watch_ad_button(panel, l)->set_position(l.panel_watch_ad_offset);
}

}  // namespace

// Styles are reached by name alone, so the strings here must match those given to the buttons. The
// notes cards are registered here as well, not just the shop's own styles.
void register_shop_styles() {
    const std::string root = "Custom/Themes/CosmeticButtons/";
    auto& theme = engine::Theme::get();
    theme.set_style(root + "normal", plate("Shop/category_normal", 40.0f, 12.0f));
    theme.set_style(root + "hover", plate("Shop/category_hover", 40.0f, 12.0f));
    theme.set_style(root + "disabled", plate("Shop/category_shown", 40.0f, 12.0f));
    theme.set_style(root + "normal_warning", plate("Shop/category_warning", 40.0f, 12.0f));
    theme.set_style(root + "hover_warning", plate("Shop/category_warning_hover", 40.0f, 12.0f));
    theme.set_style(root + "disabled_warning", plate("Shop/category_warning_shown", 40.0f, 12.0f));
    theme.set_style(root + "buy_button_warning", plate("Shop/button_warning", 50.0f, 12.0f));
    // Categories and tabs keep their "shown" picture in the disabled slot, so disabling such a
    // button is what makes it look selected.
    register_group("Shop/Category", "Shop/category_normal", "Shop/category_hover", "Shop/category_shown",
                   40.0f);
    register_group("Shop/Button", "Shop/button", "Shop/button_hover", "Shop/button_disabled", 50.0f);
    register_group("Shop/Tab", "Shop/tab", "Shop/tab_hover", "Shop/tab_shown", 44.0f);
    register_group("Notes/Card", "Notes/card", "Notes/card_hover", "Notes/card", 40.0f);
    // Must follow the group above, which has just given the pressed slot the hover picture.
    engine::Theme::get().set_style("Notes/Card/pressed", plate("Notes/card_open", 40.0f, 12.0f));
}

std::unique_ptr<quorvel::Shop> build_shop(const ShopLayout& l) {
    register_shop_styles();
    auto shop = std::make_unique<quorvel::Shop>();
    const engine::Vec2 screen = engine::screen_size();
    shop->set_size(screen);
    // The frame covers the whole screen, so it must not catch touches meant for what lies in its
    // empty areas.
    shop->mouse_filter = engine::Control::MouseFilter::Ignore;
    shop->page_slide_time = l.page_slide_time;
    shop->moving_time = l.moving_time;
    shop->below_gap = l.below_gap;
    shop->make_child<engine::VisibilityNotifier2D>("VisibilityNotifier2D");

    // Adding a page hands its ownership to the shop and gives back a pointer, through which the
    // page's side panel is looked up by name.
    add_panel_watch_ad(shop->add(build_cosmetic_shop(l.cosmetic)), "BuyPanel", l);
    add_panel_watch_ad(shop->add(build_bonuses_shop(l.bonuses)), "Description", l);
    shop->make_child<engine::Tween>("CosmeticShopMove");
    shop->make_child<engine::Tween>("BonusesShopMove");
    shop->make_child<engine::Tween>("ShopMove");

    auto* back = gui_parts::button(shop.get(), "BackButton", "Shop/back_button");
    back->set_position(l.back_pos);
    // Measured from the right edge, so the plate keeps its distance on any screen width: at 1920
    // it starts at 1500 and ends at 1880.
    const engine::Vec2 cash_pos{screen.x - l.cash_from_right.x, l.cash_from_right.y};
    auto* watch_ad = watch_ad_button(shop.get(), l);
    // The button's right edge ends one gap before the plate, and its middle is level with the
    // plate's middle, even if the button is the taller one.
    watch_ad->set_position({cash_pos.x - l.watch_ad_gap - watch_ad->rect_min_size.x,
                            cash_pos.y + (l.cash_size.y - watch_ad->rect_min_size.y) * 0.5f});
    // The tabs stand centred on the screen, moved aside only as far as keeps them clear of the back button
    // and the watch-an-advert button, and narrowed where even that leaves too little room (4:3).
    const float room_left = l.back_pos.x + back->rect_min_size.x + l.tab_gap;
    const float room_right = watch_ad->get_position().x - l.tab_gap;
    // Two tabs and the gap between them have to fit the room, so each gets at most half of what
    // the gap leaves. A room of 700 gives (700 - 40) / 2 = 330 instead of 380.
    const engine::Vec2 tab_size{std::min(l.tab_size.x, (room_right - room_left - l.tab_gap) * 0.5f),
                                l.tab_size.y};
    const float tabs_width = 2.0f * tab_size.x + l.tab_gap;
    // Centred first, then pulled left to clear the advert button, and never further left than the
    // back button allows. Tabs 800 wide on a 1920 screen start at 560, or at 500 if the room ends
    // at 1300. Narrowed tabs fill the room exactly and start at its left end.
    const float tabs_x =
        std::max(room_left, std::min((screen.x - tabs_width) * 0.5f, room_right - tabs_width));
    const engine::Vec2 tabs_pos{tabs_x, l.tabs_y};
    shop_parts::caption_button(shop.get(), "CosmeticsTab", "shop_tab_cosmetics", {tabs_pos, tab_size},
                               "Shop/Tab", l.tab_font, shop_parts::k_ink);
    shop_parts::caption_button(shop.get(), "BonusesTab", "shop_tab_bonuses",
                               {tabs_pos + engine::Vec2{tab_size.x + l.tab_gap, 0.0f}, tab_size}, "Shop/Tab",
                               l.tab_font, shop_parts::k_ink);

    gui_parts::image(shop.get(), "CashPlate", "Shop/cash_plate", cash_pos, l.cash_size);
    // The coin is centred in the plate's height: (100 - 72) / 2 = 14 from the top.
    gui_parts::image(shop.get(), "CashCoin", "Shop/coin",
                     cash_pos + engine::Vec2{18.0f, (l.cash_size.y - 72.0f) * 0.5f}, {72.0f, 72.0f});
    // The figure starts 100 in, clear of the coin that ends at 90, and stops 20 short of the
    // plate's right edge.
    auto* cash =
        gui_parts::label(shop.get(), "CashLabel",
                         {cash_pos + engine::Vec2{100.0f, 0.0f}, {l.cash_size.x - 120.0f, l.cash_size.y}},
                         l.cash_font, shop_parts::k_light, 4);
    cash->add_color_override("font_outline_color", shop_parts::k_ink);
    add_not_enough(cash, l);
    return shop;
}
