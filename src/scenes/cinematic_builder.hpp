#pragma once
// Builds the new-game cinematic's two scenes: the flash-and-fade overlay "NewGameBlackScreen" and the
// cinematic "NewGameAnimation2" with its stage, camera, underpants marker and timeline.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "menus/cinematic.hpp"
#include "menus/cinematic_overlay.hpp"

/// Values of the overlay set in the scene.
struct CinematicOverlayLayout {
    /// Draw layer: over the cinematic's own screen layer, under the menu's notices.
    int layer = 5;
    /// Seconds the white flash takes to come up.
    double flash_rise = 0.18;
    /// Seconds the flash holds full white before the cinematic appears under it.
    double flash_hold = 0.5;
    /// Seconds of the fade to black, and of the fade back.
    double fade_time = 1.4;
};

/// The overlay, ready to add to the menu scene.
std::unique_ptr<quorvel::CinematicOverlay> build_cinematic_overlay(const CinematicOverlayLayout& l = {});

/// One caption line of the cinematic.
struct CinematicCaption {
    std::string key;  ///< translation key
    double from;      ///< second it starts to fade in
    double to;        ///< second it has faded out
};

/// A pair of underpants far off in the second shot: it pops out of its twinkles and drifts along a short
/// path.
struct DistantUnderpants {
    engine::Vec2 from;  ///< where it appears, as a share of the stage
    engine::Vec2 to;    ///< where it has drifted by the third shot
    float scale;        ///< its size (farther is smaller)
    double spawn_at;    ///< second its twinkles start
    double pop_at;      ///< second it pops into sight
};

/// Values of the cinematic set in the scene. Places on the stage are shares of its size; the stage is two
/// views wide and one high.
struct CinematicLayout {
    /// How many view heights above the menu's screens the stage floats, so none of them is ever in its view.
    float stage_lift = 3.0f;
    /// Where the man drifts.
    engine::Vec2 character_share{0.25f, 0.5f};
    /// Size of the man's figure (the run draws it at 0.6).
    float character_scale = 1.05f;
    /// Where the wreck of the ship burns.
    engine::Vec2 wreck_share{0.77f, 0.47f};
    /// Size of the wreck's pictures in a 1920-wide view (narrower views shrink it with their width).
    float wreck_scale = 1.0f;
    /// Share of the stage's width where the camera starts and the second shot looks.
    float far_share = 0.75f;
    /// Seconds of the camera's travel to the man.
    double cam_trans_time = 10.0;
    /// Camera zoom reached by the slow push-in of the third shot (below 1 magnifies).
    float third_shot_zoom = 0.84f;
    /// Size of the underpants of the second shot.
    float underpants_scale = 0.55f;
    /// Frames per second of the underpants' wing beat.
    double underpants_fps = 9.0;
    /// The underpants' path, as shares of the stage: where they appear, the bends, where they stop.
    std::vector<engine::Vec2> path_shares{{0.86f, 0.33f}, {0.66f, 0.6f}, {0.46f, 0.38f}, {0.36f, 0.45f}};
    /// The pairs far off in the second shot, around the one that flies to the man.
    std::vector<DistantUnderpants> distant_underpants{{{0.62f, 0.27f}, {0.58f, 0.31f}, 0.3f, 13.6, 15.3},
                                                      {{0.93f, 0.66f}, {0.88f, 0.6f}, 0.36f, 14.2, 16.0},
                                                      {{0.7f, 0.78f}, {0.66f, 0.74f}, 0.24f, 15.0, 16.7}};
    /// Share of the view's height each letterbox bar covers.
    float letterbox_share = 0.11f;
    /// Font size of the captions.
    int caption_font = 42;

    /// Length of the whole timeline, seconds; it ends by fading to black.
    double length = 26.0;
    /// Seconds the white of the explosion takes to clear.
    double flash_fade = 1.6;
    /// When the camera starts its travel.
    double move_at = 0.2;
    /// When the music after the explosion starts.
    double music_at = 0.8;
    /// When the cut to the second shot comes.
    double second_shot_at = 12.0;
    /// When the twinkles of the underpants start.
    double spawn_at = 13.0;
    /// When the underpants pop into sight.
    double pop_at = 14.6;
    /// When they set off along their path, and when they stop beside the man.
    double path_from = 14.9;
    double path_to = 23.2;
    /// When the cut to the third shot comes.
    double third_shot_at = 18.6;
    /// When the man's eyes open.
    double eyes_at = 20.8;
    /// When he looks at the underpants.
    double look_at = 22.0;
    /// When the music starts to fade away.
    double volume_down_at = 23.8;
    /// The caption lines and their times.
    std::vector<CinematicCaption> captions{{"cinematic_line_1", 1.4, 6.0},
                                           {"cinematic_line_2", 6.4, 11.2},
                                           {"cinematic_line_3", 13.4, 18.2},
                                           {"cinematic_line_4", 21.0, 25.6}};
};

/// The cinematic, ready to add to the menu scene; it starts its timeline when it enters the tree.
std::unique_ptr<quorvel::Cinematic> build_cinematic(const CinematicLayout& l = {});
