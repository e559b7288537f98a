/*
 * Puts the menu scene together as one node tree and wires its screens to each other. The screens
 * are added first and kept as borrowed pointers, since the scene owns them; the signal connections
 * then run between those pointers: notes to the menu's badge, shop to the reward panel and the
 * cash display. Notices and the exit notice go on layers above, and the focus setup comes last
 * because it receives the finished tree. Registration stores a factory, so a scene is built when
 * the tree asks for one.
 */
#include "scenes/start_scene_builder.hpp"

#include "engine/core/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/panel.hpp"
#include "hud/level_cash.hpp"
#include "menus/exit_notify.hpp"
#include "menus/main_menu.hpp"
#include "menus/mode_chooser.hpp"
#include "menus/notes.hpp"
#include "menus/reward_panel.hpp"
#include "menus/shop.hpp"
#include "menus/start_scene.hpp"
#include "menus/swipe_detector.hpp"
#include "scenes/background_builder.hpp"
#include "scenes/cinematic_builder.hpp"
#include "scenes/focus_builder.hpp"
#include "scenes/main_menu_builder.hpp"
#include "scenes/menu_parts.hpp"
#include "scenes/missions_screen_builder.hpp"
#include "scenes/mode_chooser_builder.hpp"
#include "scenes/notes_screen_builder.hpp"
#include "scenes/notifies_builder.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/shop_screen_builder.hpp"
#include "scenes/underpants_flyby_builder.hpp"

namespace {

// Builds the notice as a plate with a label over it, both faded by the "notify" animation. The
// plate is centred across the reference width and measured up from the bottom: with a height of
// 110 and a gap of 14, its top sits 124 units above the lower edge.
void build_exit_notify(quorvel::StartScene& scene, const StartSceneLayout& l) {
    auto* notice = scene.make_child<quorvel::ExitNotify>();
    notice->layer = 8;
    notice->max_press_q = l.exit_press_q;
    auto* frame = menu_parts::frame(notice, "Frame");
    const float w = menu_parts::ref_width();
    auto* plate = frame->make_child<engine::Panel>("Plate");
    plate->add_stylebox_override("panel", menu_parts::plate("Menu/notice_plate", 40.0f));
    plate->mouse_filter = engine::Control::MouseFilter::Ignore;
    const engine::Vec2 size = l.exit_notice_size;
    plate->set_rect({{(w - size.x) * 0.5f, menu_parts::k_ref_height - l.exit_notice_bottom - size.y}, size});
    // The label is 40 units narrower than the plate, so a 1040-unit plate leaves 1000 for the
    // text, 20 free on either side.
    auto* label = gui_parts::label(plate, "Label", {{20.0f, 0.0f}, {size.x - 40.0f, size.y}},
                                   l.exit_notice_font, {1.0f, 1.0f, 1.0f}, 3);
    label->shrink_to_fit = true;
    auto* player = notice->make_child<engine::AnimationPlayer>("AnimationPlayer");
    const double t = l.exit_notice_time;
    // The pointers are captured by value because the animation runs long after this function
    // returns. Both nodes hang under the notice, as the player does.
    auto fade = [label, plate](float a) {
        label->modulate.a = a;
        plate->modulate.a = a;
    };
    // Nothing hides the notice, so it has to start transparent or it would show before the first
    // back request.
    fade(0.0f);
    // With the default 2.5 seconds the notice is opaque from 0.2 to 2.1 and gone at 2.5. The time
    // must stay above 0.6, or the third key would no longer come after the second.
    player->add_animation("notify", t)
        .add_track<float>(fade, {{0.0, 0.0f}, {0.2, 1.0f}, {t - 0.4, 1.0f}, {t, 0.0f}});
}

// The shop's watch-an-advert buttons open the main menu's reward panel, which slides the shop out of its way
// while it is up.
void connect_shop_to_reward(quorvel::StartScene& scene, quorvel::Shop& shop, quorvel::MainMenu& menu,
                            quorvel::ModeChooser* modes) {
    // The paths are relative to the shop's root and must match the names its builder gives; a
    // button that is not found is skipped.
    for (const char* path :
         {"WatchAdButton", "CosmeticShop/BuyPanel/WatchAdButton", "BonusesShop/Description/WatchAdButton"})
        if (auto* button = shop.get_node<engine::BaseButton>(path))
            button->pressed.connect(&menu, &quorvel::MainMenu::show_reward_panel);
    // The callback below reads the scene's value at the moment it is called, through a reference,
    // so the scene has to outlive the panel.
    if (auto* reward = menu.get_node<quorvel::RewardPanel>("Panels/Reward")) {
        // Where it was opened from decides whether it moves the shop or the main menu's buttons aside.
        reward->what_on_screen = [&scene] { return scene.what_on_screen; };
        reward->shop_moving.connect(&shop, &quorvel::Shop::moving);
        // The reward's experience can open a mode while the player is still in the menu.
        if (modes) reward->add_reward_to_cash.connect(modes, &quorvel::ModeChooser::check_for_gamemodes);
    }
}

}  // namespace

std::unique_ptr<quorvel::StartScene> build_start_scene(const StartSceneLayout& l) {
    auto scene = std::make_unique<quorvel::StartScene>();
    scene->enable_debug_texts = l.enable_debug_texts;
    scene->enable_flex_modes = l.enable_flex_modes;
    scene->move_time = l.move_time;
    scene->zoom_time = l.zoom_time;
    // These two are factories, so no cinematic exists until the scene calls one of them.
    scene->make_cinematic_overlay = [] { return build_cinematic_overlay(); };
    scene->make_cinematic = [] { return build_cinematic(); };
    // The call to add returns the node just added, so the spawn zone becomes a child of the
    // background and not of the scene.
    scene->add(build_background())->add(build_underpants_spawn_zone());
    auto* main_menu = scene->add(build_main_menu());
    // The cast gives null if the builder returns some other type, which is why the mode chooser,
    // the notes and the shop are checked before they are wired.
    auto* modes = dynamic_cast<quorvel::ModeChooser*>(scene->add(build_mode_chooser()));
    auto* notes = dynamic_cast<quorvel::Notes*>(scene->add(build_notes_screen()));
    scene->add(build_missions_screen());
    auto* shop = dynamic_cast<quorvel::Shop*>(scene->add(build_shop_screen()));
    // The notes list is built when the notes screen starts, so the badge listens from the start.
    if (notes) {
        notes->has_new_note.connect(main_menu, [main_menu] { main_menu->show_new_note_badge(true); });
        notes->no_new_notes.connect(main_menu, [main_menu] { main_menu->show_new_note_badge(false); });
        main_menu->update_notes.connect(notes, [notes] { notes->update_notes(); });
    }
    if (shop) connect_shop_to_reward(*scene, *shop, *main_menu, modes);
    if (shop)
        shop->cash_updated.connect(main_menu, [main_menu] {
            // The cash display is looked up at each update instead of being captured, and an
            // absent one is skipped.
            if (auto* display = main_menu->level_cash()) display->update_cash();
        });
    scene->make_child<quorvel::SwipeDetector>();
    auto* notify_layer = scene->make_child<engine::CanvasLayer>("NotifyLayer");
    // Layer 6 keeps the notices below the exit notice, which sits on layer 8.
    notify_layer->layer = 6;
    NotifiesLayout notices;
    notices.counts_running_score = false;
    notify_layer->add(build_notifies_field(notices));
    build_exit_notify(*scene, l);
    scene->make_child<engine::Tween>("Tween");
    auto* timer = scene->make_child<engine::Timer>("Timer");
    timer->one_shot = true;
    build_menu_focus(*scene);
    return scene;
}

// The factory takes no layout, so scenes opened by name use the defaults of StartSceneLayout.
void register_start_scene(engine::SceneTree& tree) {
    tree.register_scene(k_start_scene, [] { return build_start_scene(); });
}
