/*
 * Builds two node trees from plain layout values: the layered figure with its eyes, eyelids and
 * image layers, and a separate two-frame blinker. Eyes, skin and eyelids share one z_index, so the
 * order of their make_child calls decides which covers which and must stay as it is. Only the eye
 * frames receive pictures here.
 */
#include "scenes/player_character_builder.hpp"

#include <functional>

#include "engine/core/animation_player.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/sprite_frames.hpp"
#include "player/eyes.hpp"
#include "player/eyes_patch.hpp"

using quorvel::Character;

std::unique_ptr<Character> build_character(const CharacterLayout& layout) {
    auto figure = std::make_unique<Character>();

    auto* eyes = figure->make_child<quorvel::Eyes>();
    eyes->z_index = layout.body_layer;
    auto frames = std::make_shared<engine::SpriteFrames>();
    for (const auto& [set, pictures] : layout.eye_sets) {
        // Gaze frames are chosen one by one, never played through.
        frames->add_animation(set, 0.0, false);
        // The position in the array becomes the frame number that the watch keys use: the key
        // {0.45, 3} shows the fourth picture, the gaze towards -x, at 0.45 seconds.
        frames->add_frames(set, std::vector<std::string>(pictures.begin(), pictures.end()));
    }
    eyes->frames = frames;
    // The set's name doubles as the animation's name, so a custom layout must keep a set called
    // "standard".
    eyes->set_animation("standard");
    auto* glow = eyes->make_child<engine::Sprite>("EyesGlowing");
    // This order is relative to the eyes, so by default the glow ends up at 1 + 4 = 5.
    glow->z_index = layout.glow_layer;
    auto* watch = eyes->make_child<engine::AnimationPlayer>();
    std::vector<std::pair<double, int>> keys = layout.watch_keys;
    // The track calls the lambda with a frame number. Its raw eyes pointer holds because the
    // animation player is a child of the eyes and goes away with them.
    watch->add_animation(quorvel::Eyes::k_watch_animation, layout.watch_length)
        .add_track<int>(std::function<void(int)>([eyes](int f) { eyes->set_frame(f); }), std::move(keys),
                        true);
    auto* moving = eyes->make_child<engine::Timer>("EyesMovingTimer");
    moving->wait_time = layout.eyes_moving_period;

    auto* skin = figure->make_child<engine::Sprite>("Skin");
    skin->z_index = layout.body_layer;

    auto* lids = figure->make_child<quorvel::EyesPatch>();
    lids->z_index = layout.body_layer;
    lids->open_min = layout.blink_open_min;
    lids->open_max = layout.blink_open_max;
    lids->closed_min = layout.blink_closed_min;
    lids->closed_max = layout.blink_closed_max;
    lids->make_child<engine::Timer>("BlinkTimer");

    // Tree order breaks ties of equal draw order: a hat's under part stays below the ear or hair, the
    // above part covers them.
    for (const char* name : {"HatUnder", "Mod", "Extra", "HatAbove"})
        figure->make_child<engine::Sprite>(name);
    return figure;
}

std::unique_ptr<quorvel::BlinkingSprite> build_blinking_sprite(std::shared_ptr<engine::SpriteFrames> frames,
                                                               const BlinkingSpriteLayout& layout) {
    auto blinker = std::make_unique<quorvel::BlinkingSprite>(layout.name);
    blinker->frames = std::move(frames);
    blinker->open_min = layout.open_min;
    blinker->open_max = layout.open_max;
    blinker->closed_min = layout.closed_min;
    blinker->closed_max = layout.closed_max;
    blinker->make_child<engine::Timer>("BlinkTimer");
    return blinker;
}
