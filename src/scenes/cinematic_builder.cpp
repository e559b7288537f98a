/*
 * Builds the cinematic of a new game and the overlay that flashes and fades around it. What
 * happens in the cinematic is a track or a call on one timeline: helpers create nodes under the
 * cinematic and add lambdas that hold plain pointers to them, and the last helper adds the timed
 * calls once the camera and the marker exist. Positions are shares of a stage two screens wide,
 * while bars and captions are laid out in screen units on their own layer. Keys are written in
 * time order, which holds only while the layout's times keep theirs.
 */
#include "scenes/cinematic_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/sprite_frames.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/cinematic_camera.hpp"
#include "menus/cinematic_underpants.hpp"
#include "player/character.hpp"
#include "scenes/cinematic_stage_parts.hpp"
#include "scenes/gui_builder_parts.hpp"
#include "scenes/player_character_builder.hpp"

using engine::Vec2;

namespace {

const engine::Color k_white{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color k_black{0.0f, 0.0f, 0.0f, 1.0f};

// Covers the whole parent and lets input through; a caller that wants to block input changes the
// filter.
engine::ColorRect* full_rect(engine::Node* parent, const std::string& name, engine::Color color) {
    auto* r = parent->make_child<engine::ColorRect>(name);
    r->set_anchors_preset(engine::Control::LayoutPreset::FullRect);
    r->color = color;
    r->mouse_filter = engine::Control::MouseFilter::Ignore;
    return r;
}

// --- the screen layer: letterbox, captions, the white of the explosion clearing ---

void add_screen_layer(quorvel::Cinematic& anim, engine::Animation& timeline, const CinematicLayout& l) {
    const Vec2 view = engine::screen_size();
    // Text is sized for a 1080-high screen: a height of 720 gives 2/3, so a font of 36 becomes 24.
    const float k = view.y / 1080.0f;
    const float bar = view.y * l.letterbox_share;
    auto* screen = anim.make_child<engine::CanvasLayer>("Screen");
    screen->layer = 4;
    auto* top = screen->make_child<engine::ColorRect>("TopBar");
    top->color = k_black;
    // Both bars start just outside the screen and slide in over 1.2 s. On a 1080-high screen with
    // a share of 0.1, the top one goes from -108 to 0 and the bottom one from 1080 to 972.
    top->set_rect({{0.0f, -bar}, {view.x, bar}});
    auto* bottom = screen->make_child<engine::ColorRect>("BottomBar");
    bottom->color = k_black;
    bottom->set_rect({{0.0f, view.y}, {view.x, bar}});
    timeline.add_track<float>(
        [top](float y) {
            top->set_position({0.0f, y});
        },
        {{0.0, -bar}, {1.2, 0.0f}}, false, engine::Trans::Cubic, engine::Ease::Out);
    timeline.add_track<float>(
        [bottom](float y) {
            bottom->set_position({0.0f, y});
        },
        {{0.0, view.y}, {1.2, view.y - bar}}, false, engine::Trans::Cubic, engine::Ease::Out);

    auto* caption =
        gui_parts::label(screen, "Caption", {{view.x * 0.08f, view.y - bar}, {view.x * 0.84f, bar}},
                         static_cast<int>(std::lround(l.caption_font * k)),
                         engine::Color::from_hex("#e9ecf8"), 0, engine::HAlign::Center, false);
    caption->autowrap = true;
    caption->modulate.a = 0.0f;
    // A caption adds four keys: one from 5 to 9 s rises until 5.6, holds until 8.4 and is gone at
    // 9. Captions must therefore follow in time order without overlapping, and last at least 1.2
    // s, for the keys to stay ascending.
    std::vector<std::pair<double, float>> alpha{{0.0, 0.0f}};
    for (const CinematicCaption& c : l.captions) {
        // The text changes while the alpha is 0, so the swap is not seen. The key is copied into
        // the call, which runs long after this loop.
        timeline.add_call(c.from, [caption, key = c.key] { caption->set_text(key); });
        alpha.push_back({c.from, 0.0f});
        alpha.push_back({c.from + 0.6, 1.0f});
        alpha.push_back({c.to - 0.6, 1.0f});
        alpha.push_back({c.to, 0.0f});
    }
    timeline.add_track<float>([caption](float a) { caption->modulate.a = a; }, alpha);

    // Opaque white at the start, so the cinematic opens on white and clears over flash_fade.
    auto* flash = full_rect(screen, "Flash", k_white);
    timeline.add_track<float>([flash](float a) { flash->modulate.a = a; },
                              {{0.0, 1.0f}, {l.flash_fade, 0.0f}}, false, engine::Trans::Quad,
                              engine::Ease::In);
}

// --- the man ---

void add_velantro(quorvel::Cinematic& anim, engine::Animation& timeline, Vec2 at, const CinematicLayout& l) {
    // The holder carries the drift and the figure keeps the scale, so the two tracks leave the
    // character's own transform alone.
    auto* holder = anim.make_child<engine::Node2D>("Velantro");
    holder->position = at;
    auto figure = build_character();
    figure->scale = {l.character_scale, l.character_scale};
    holder->add(std::move(figure));
    // He tumbles slowly and bobs, as a body adrift does.
    std::vector<std::pair<double, float>> turn;
    std::vector<std::pair<double, Vec2>> bob;
    const std::array<float, 5> angles{-0.22f, 0.1f, -0.12f, 0.16f, 0.04f};
    // The angles are spread evenly over the timeline: five of them over 20 s fall at 0, 5, 10, 15
    // and 20.
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const double t = l.length * static_cast<double>(i) / static_cast<double>(angles.size() - 1);
        turn.push_back({t, angles[i]});
    }
    // Nine keys alternate between 14 below and 22 above the resting place; the first is 14 below,
    // so he does not start exactly at it.
    for (int i = 0; i <= 8; ++i) bob.push_back({l.length * i / 8.0, at + Vec2{0.0f, i % 2 ? -22.0f : 14.0f}});
    timeline.add_track<float>([holder](float r) { holder->rotation = r; }, turn, false, engine::Trans::Sine,
                              engine::Ease::InOut);
    timeline.add_track<Vec2>([holder](Vec2 p) { holder->position = p; }, bob, false, engine::Trans::Sine,
                             engine::Ease::InOut);
}

// --- the underpants of the second shot ---

// A pair of underpants riding a path through the given points (shares of the stage), hidden until it pops.
quorvel::CinematicUnderpants* add_rider(quorvel::Cinematic& anim, const std::string& path_name,
                                        const std::vector<Vec2>& shares, Vec2 stage, float scale,
                                        double fps) {
    auto* path = anim.make_child<engine::Path2D>(path_name);
    auto point = [&shares, stage](std::size_t i) {
        return Vec2{shares[i].x * stage.x, shares[i].y * stage.y};
    };
    for (std::size_t i = 0; i < shares.size(); ++i) {
        // Smooth bends: each handle follows the line between the neighbours.
        const Vec2 before = point(i == 0 ? i : i - 1);
        const Vec2 after = point(i + 1 < shares.size() ? i + 1 : i);
        // At either end the point itself stands in for the missing neighbour, so the handle is a
        // quarter of the way to the one beside it. With only two points the handles lie on the
        // line between them and the path is straight.
        const Vec2 handle = (after - before) * 0.25f;
        path->curve->add_point(point(i), handle * -1.0f, handle);
    }
    // Class CinematicUnderpants on the node "FourthUnderpantsPos", the name the timeline uses.
    auto* marker = path->make_child<quorvel::CinematicUnderpants>();
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("standard", fps, true);
    frames->add_frames(
        "standard",
        {"Custom/Images/Items/Underpants/standard_0.png", "Custom/Images/Items/Underpants/standard_1.png",
         "Custom/Images/Items/Underpants/standard_2.png", "Custom/Images/Items/Underpants/standard_3.png"});
    // The looks are drawn for a pair of the size 0.55; smaller, farther pairs get smaller clouds.
    const float k = scale / 0.55f;
    ParticleLook twinkles = cinematic_stage::underpants_twinkles();
    // A pair of scale 0.11 gives k = 0.2, a fifth of the size and radius. The burst's velocity
    // shrinks too, so its cloud stays in proportion.
    twinkles.scale *= k;
    twinkles.emission_radius *= k;
    ParticleLook burst = cinematic_stage::underpants_burst();
    burst.scale *= k;
    burst.velocity *= k;
    cinematic_stage::add_emitter(marker, "SpawnParticles", twinkles);
    auto* underpants = marker->make_child<engine::AnimatedSprite>("Underpants");
    underpants->frames = frames;
    underpants->scale = {scale, scale};
    underpants->play("standard");
    cinematic_stage::add_emitter(marker, "ExplosionParticles", burst);
    return marker;
}

// The rider waits at the start of its path until `from` and reaches the end at `to`.
void ride(engine::Animation& timeline, quorvel::CinematicUnderpants* marker, double from, double to) {
    timeline.add_track<float>([marker](float u) { marker->set_unit_offset(u); },
                              {{0.0, 0.0f}, {from, 0.0f}, {to, 1.0f}}, false, engine::Trans::Sine,
                              engine::Ease::InOut);
}

// Only the main pair is returned; its twinkles and pop are timed in add_calls, while the distant
// pairs get theirs here.
quorvel::CinematicUnderpants* add_underpants_path(quorvel::Cinematic& anim, engine::Animation& timeline,
                                                  Vec2 stage, const CinematicLayout& l) {
    quorvel::CinematicUnderpants* marker =
        add_rider(anim, "UnderpantsPath", l.path_shares, stage, l.underpants_scale, l.underpants_fps);
    ride(timeline, marker, l.path_from, l.path_to);
    // A slow sway, so the pair flies rather than slides.
    auto* underpants = marker->get_node<engine::Node2D>("Underpants");
    // Needs pop_at + 2 to come before path_to, and path_to before length.
    timeline.add_track<float>(
        [underpants](float r) { underpants->rotation = r; },
        {{0.0, 0.0f}, {l.pop_at, 0.0f}, {l.pop_at + 2.0, -0.18f}, {l.path_to, 0.1f}, {l.length, -0.08f}},
        false, engine::Trans::Sine, engine::Ease::InOut);
    int n = 0;
    for (const DistantUnderpants& d : l.distant_underpants) {
        // Counting starts at 1, so the first path is DistantUnderpantsPath1. A distant pair sets
        // off at the moment it pops, and all of them arrive as the third shot starts.
        quorvel::CinematicUnderpants* far = add_rider(anim, "DistantUnderpantsPath" + std::to_string(++n),
                                                      {d.from, d.to}, stage, d.scale, l.underpants_fps);
        ride(timeline, far, d.pop_at, l.third_shot_at);
        timeline.add_call(d.spawn_at, [far] { far->emit_spawn_particles(); });
        timeline.add_call(d.pop_at, [far] { far->emit_explosion_particles(); });
    }
    return marker;
}

// --- the camera ---

quorvel::CinematicCamera* add_camera(quorvel::Cinematic& anim, engine::Animation& timeline, Vec2 stage,
                                     Vec2 character, const CinematicLayout& l) {
    auto* camera = anim.make_child<quorvel::CinematicCamera>();
    camera->stage_size = stage;
    camera->character_position = character;
    camera->far_share = l.far_share;
    camera->cam_trans_time = l.cam_trans_time;
    camera->position = {stage.x * l.far_share, stage.y * 0.5f};
    camera->make_child<engine::Tween>("Tween");
    const Vec2 still{1.0f, 1.0f};
    const Vec2 close{l.third_shot_zoom, l.third_shot_zoom};
    // Zoom holds at 1 until the third shot and then eases to its close value until the timeline
    // ends.
    timeline.add_track<Vec2>([camera](Vec2 z) { camera->zoom = z; },
                             {{0.0, still}, {l.third_shot_at, still}, {l.length, close}}, false,
                             engine::Trans::Sine, engine::Ease::Out);
    return camera;
}

// Puts the one-off events on the timeline; the nodes must exist already, since the lambdas keep
// their pointers. Burst and sound share one call, so they happen together.
void add_calls(quorvel::Cinematic& anim, engine::Animation& timeline, quorvel::CinematicCamera* camera,
               quorvel::CinematicUnderpants* marker, const CinematicLayout& l) {
    quorvel::Cinematic* a = &anim;
    timeline.add_call(l.move_at, [camera] { camera->start_moving(); });
    timeline.add_call(l.music_at, [a] { a->play_music("after_explosion"); });
    timeline.add_call(l.second_shot_at, [camera] { camera->show_second_scene(); });
    timeline.add_call(l.spawn_at, [marker] { marker->emit_spawn_particles(); });
    timeline.add_call(l.pop_at, [a, marker] {
        marker->emit_explosion_particles();
        a->play_effect("chpok");
    });
    timeline.add_call(l.third_shot_at, [camera] { camera->show_third_scene(); });
    timeline.add_call(l.eyes_at, [a] { a->open_eyes(); });
    timeline.add_call(l.look_at, [a] {
        if (quorvel::Character* figure = a->character()) figure->set_eyes_direction(1);
    });
    timeline.add_call(l.volume_down_at, [a] { a->music_volume_down(); });
    // Just inside the end, so the call is made before the animation reports its end.
    timeline.add_call(l.length - 0.01, [a] { a->anim_finished(); });
}

}  // namespace

// Starts with both colours transparent and three animations to be played by name: white_enabling
// raises the flash, enabling and disabling fade the black in and out.
std::unique_ptr<quorvel::CinematicOverlay> build_cinematic_overlay(const CinematicOverlayLayout& l) {
    // Class CinematicOverlay on the node "NewGameBlackScreen", the name paths use.
    auto overlay = std::make_unique<quorvel::CinematicOverlay>();
    overlay->layer = l.layer;
    auto* flash = full_rect(overlay.get(), "Flash", k_white);
    flash->modulate.a = 0.0f;
    auto* black = full_rect(overlay.get(), "Black", k_black);
    black->modulate.a = 0.0f;
    // Nothing of the menu underneath can be pressed while the cinematic plays.
    full_rect(overlay.get(), "InputBlocker", {0.0f, 0.0f, 0.0f, 0.0f})->mouse_filter =
        engine::Control::MouseFilter::Stop;
    auto* player = overlay->make_child<engine::AnimationPlayer>("AnimationPlayer");
    const double rise = l.flash_rise;
    // The animation outlasts its rise: with 0.5 s of rise and 1 s of hold it lasts 1.5 s, and the
    // white stays full for the rest.
    player->add_animation("white_enabling", rise + l.flash_hold)
        .add_track<float>([flash](float a) { flash->modulate.a = a; }, {{0.0, 0.0f}, {rise, 1.0f}});
    const double t = l.fade_time;
    player->add_animation("enabling", t)
        .add_track<float>([black](float a) { black->modulate.a = a; }, {{0.0, 0.0f}, {t, 1.0f}});
    // Its first key is full black, so it suits a screen that is already black; played on a clear
    // one it would jump to black first.
    player->add_animation("disabling", t)
        .add_track<float>([black](float a) { black->modulate.a = a; }, {{0.0, 1.0f}, {t, 0.0f}});
    return overlay;
}

// The stage size and the man's position are worked out once and passed to the helpers, so that the
// man and the camera agree on where he is.
std::unique_ptr<quorvel::Cinematic> build_cinematic(const CinematicLayout& l) {
    // Class Cinematic on the node "NewGameAnimation2", the name paths use.
    auto anim = std::make_unique<quorvel::Cinematic>();
    const Vec2 view = engine::screen_size();
    // Two screens side by side: a view of 1920 x 1080 gives a stage of 3840 x 1080.
    const Vec2 stage{view.x * 2.0f, view.y};
    anim->position = {0.0f, -l.stage_lift * view.y};
    const Vec2 character{l.character_share.x * stage.x, l.character_share.y * stage.y};

    auto* player = anim->make_child<engine::AnimationPlayer>("AnimationPlayer");
    engine::Animation& timeline = player->add_animation(quorvel::Cinematic::k_timeline, l.length);

    cinematic_stage::add_backdrop(*anim, stage);
    // The wreck is drawn for a 1920-wide view; a narrower one shows it smaller, so it stays whole.
    const float wreck_scale = l.wreck_scale * std::min(1.0f, view.x / 1920.0f);
    // A view 1440 wide gives 1440 / 1920 = 0.75 of the wreck's scale; views wider than 1920 leave
    // it unchanged.
    cinematic_stage::add_wreck(*anim, timeline, {l.wreck_share.x * stage.x, l.wreck_share.y * stage.y},
                               wreck_scale, l.second_shot_at);
    add_velantro(*anim, timeline, character, l);
    quorvel::CinematicUnderpants* marker = add_underpants_path(*anim, timeline, stage, l);
    quorvel::CinematicCamera* camera = add_camera(*anim, timeline, stage, character, l);
    add_screen_layer(*anim, timeline, l);
    add_calls(*anim, timeline, camera, marker, l);
    return anim;
}
