// The figure's layers for every kind of outfit, the eyes' looks and the two blinkers.

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/timer.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/sprite_frames.hpp"
#include "player/character.hpp"
#include "player/eyes.hpp"
#include "player/eyes_patch.hpp"
#include "player_test_support.hpp"
#include "scenes/player_character_builder.hpp"

using playertest::PlayerTree;
using quorvel::Character;

namespace {

// Builds figures with build_character(), dresses them through the CHOOSEN_ fields of g or through
// set_skin, and compares the pictures, z indices and offsets of the named layers with expected
// values. The fields of g have to be set before add_figure, since the expectations are read
// straight after the figure is added, with no step between. The eye and blinker tests instead
// advance the tree with step(), sixty to a second, and sample a frame number or the visibility of
// the lids. Where the moments are random, measure() turns those samples into spell lengths, which
// are held to lower and upper bounds.
const std::string k_img = "Custom/Images/Player/";

// The picture a layer shows, or "" when it is hidden.
std::string shown(const engine::Sprite* s) {
    // A missing layer, a hidden one and one without a texture all give "", so an expected "" means
    // that nothing is drawn there, whatever the cause.
    if (!s || !s->is_visible() || !s->texture) return "";
    return s->texture->path();
}

// Unlike shown(), this ignores visibility: the glow is hidden in the normal look but already holds
// the texture it will show in the flex look, and that choice is what the outfit rows check.
std::string glow_of(const Character& c) {
    const engine::Sprite* glow = c.eyes()->glowing();
    return glow->texture ? glow->texture->path() : "";
}

// One row of the outfit table. The rows fill it by position, so adding or moving a field means
// changing every row in the same order.
struct OutfitCase {
    const char* skin;
    const char* mod;
    const char* hat;
    // The four layer pictures are listed in the same order as the four z values below, with the
    // glow last because it has no z value of its own here.
    std::string mod_picture, above, under, extra, glow;  // "" hidden (for the glow: none)
    // These are compared even for a layer that shows nothing: the Bizantro row expects 2 for a Mod
    // layer whose picture is "".
    int mod_z, above_z, under_z, extra_z;
    // Depends on skin and mod together: Deus_Ex sits at {0, -5} on Velantra but at {0, -2} on
    // Joker.
    engine::Vec2 mod_position;
    float mod_degrees;
};

// Joins the tree and g of PlayerTree with GetParam(), so each row of the table runs in a fixture
// of its own and no outfit carries over to the next row.
class Outfits : public PlayerTree, public ::testing::WithParamInterface<OutfitCase> {};

// Without a holder the figure goes directly under the root. A holder matters to the shop test,
// where the parent node is what sets two otherwise equal figures apart.
Character* add_figure(engine::SceneTree& tree, engine::Node* holder = nullptr) {
    return (holder ? holder : tree.root())->add(build_character());
}

}  // namespace

TEST_P(Outfits, Layers) {
    const OutfitCase& c = GetParam();
    // The choice must be in g before add_figure, because nothing after that call asks the figure
    // to dress again.
    g->CHOOSEN_SKIN = c.skin;
    g->CHOOSEN_MOD = c.mod;
    g->CHOOSEN_HAT = c.hat;
    Character* fig = add_figure(tree);
    // The generated test names carry just the row's index, so this text tells a failure's reader
    // which outfit was worn, for example "Joker + Deus_Ex + Headphones".
    const std::string what = std::string(c.skin) + " + " + c.mod + " + " + c.hat;
    // No step has run yet, so the textures must be in place by the time add() returns.
    EXPECT_TRUE(fig->start_textures_set);
    EXPECT_EQ(shown(fig->layer("Mod")), c.mod_picture) << what;
    EXPECT_EQ(shown(fig->layer("HatAbove")), c.above) << what;
    EXPECT_EQ(shown(fig->layer("HatUnder")), c.under) << what;
    EXPECT_EQ(shown(fig->layer("Extra")), c.extra) << what;
    EXPECT_EQ(glow_of(*fig), c.glow) << what;
    EXPECT_EQ(fig->layer("Mod")->z_index, c.mod_z) << what;
    EXPECT_EQ(fig->layer("HatAbove")->z_index, c.above_z) << what;
    EXPECT_EQ(fig->layer("HatUnder")->z_index, c.under_z) << what;
    EXPECT_EQ(fig->layer("Extra")->z_index, c.extra_z) << what;
    EXPECT_EQ(fig->layer("Mod")->position, c.mod_position) << what;
    // Compared with a tolerance of a few float roundings, while the position above has to match
    // exactly.
    EXPECT_FLOAT_EQ(fig->layer("Mod")->get_rotation_degrees(), c.mod_degrees) << what;
}

// The rows cover how skin, mod and hat affect one another. On Velantra the Extra picture follows
// the hat: velantra_hair with Gopnik or Headphones, velantra_hair_hat with Baseball or Ushanka,
// velantra_hair_bandanna with Bandanna. The glow follows the mod: Visor_Full leaves none on
// Velantra and Standard_Velantro, yet Shrik, which does not wear it, keeps its glow. The HatUnder
// z of Headphones is 2 on Velantra and 1 on Joker. The last argument names the rows outfit0,
// outfit1 and so on.
INSTANTIATE_TEST_SUITE_P(Table, Outfits,
                         ::testing::Values(OutfitCase{"Standard_Velantro",
                                                      "None",
                                                      "Bandanna",
                                                      "",
                                                      k_img + "Hats/bandanna_above.png",
                                                      k_img + "Hats/bandanna_under.png",
                                                      k_img + "Skins/Standart/ear_bent.png",
                                                      k_img + "Eyes/eyes_glow_velantro.png",
                                                      1,
                                                      1,
                                                      0,
                                                      1,
                                                      {0, -1},
                                                      0},
                                           // The two skins that wear nothing: body, eyes and lids only, and
                                           // the skin's own glow even with glasses.
                                           OutfitCase{"Bizantro",
                                                      "Deus_Ex",
                                                      "Ushanka",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      k_img + "Eyes/Bizantro/eyes_glow_bizantro.png",
                                                      2,
                                                      3,
                                                      0,
                                                      1,
                                                      {0, -2},
                                                      1},
                                           OutfitCase{"Shrik",
                                                      "Visor_Full",
                                                      "Headphones",
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      k_img + "Eyes/eyes_glow_velantro.png",
                                                      3,
                                                      3,
                                                      1,
                                                      1,
                                                      {0, -1},
                                                      0},
                                           OutfitCase{"Velantra",
                                                      "Visor_Full",
                                                      "Gopnik",
                                                      k_img + "Mods/visor_full_FEMALE.png",
                                                      k_img + "Hats/cheeki_breeki.png",
                                                      "",
                                                      k_img + "Skins/Velantra/velantra_hair.png",
                                                      "",
                                                      3,
                                                      3,
                                                      3,
                                                      3,
                                                      {0, -1},
                                                      0},
                                           OutfitCase{"Velantra",
                                                      "None",
                                                      "Bandanna",
                                                      "",
                                                      k_img + "Hats/bandanna_female_all.png",
                                                      k_img + "Hats/bandanna_female_all.png",
                                                      k_img + "Skins/Velantra/velantra_hair_bandanna.png",
                                                      k_img + "Eyes/Velantra/eyes_glow_velantra.png",
                                                      1,
                                                      1,
                                                      3,
                                                      3,
                                                      {0, -1},
                                                      0},
                                           OutfitCase{"Velantra",
                                                      "Deus_Ex",
                                                      "Baseball",
                                                      k_img + "Mods/deus_ex.png",
                                                      k_img + "Hats/baseball_cap_copyright.png",
                                                      "",
                                                      k_img + "Skins/Velantra/velantra_hair_hat.png",
                                                      k_img + "Eyes/Velantra/glow_glasses_velantra.png",
                                                      2,
                                                      3,
                                                      3,
                                                      3,
                                                      {0, -5},
                                                      1},
                                           OutfitCase{"Velantra",
                                                      "The_3D",
                                                      "Ushanka",
                                                      k_img + "Mods/glasses_3D.png",
                                                      k_img + "Hats/ushanka_above.png",
                                                      k_img + "Hats/ushanka_under_female.png",
                                                      k_img + "Skins/Velantra/velantra_hair_hat.png",
                                                      k_img + "Eyes/Velantra/glow_glasses_velantra.png",
                                                      1,
                                                      3,
                                                      3,
                                                      3,
                                                      {2, 0},
                                                      0},
                                           OutfitCase{"Velantra",
                                                      "Pixel_Glasses",
                                                      "Headphones",
                                                      k_img + "Mods/pixel_glasses.png",
                                                      k_img + "Hats/headphones_above.png",
                                                      k_img + "Hats/headphones_under.png",
                                                      k_img + "Skins/Velantra/velantra_hair.png",
                                                      "",
                                                      4,
                                                      3,
                                                      2,
                                                      3,
                                                      {0, -1},
                                                      0},
                                           OutfitCase{"Joker",
                                                      "Deus_Ex",
                                                      "Headphones",
                                                      k_img + "Mods/deus_ex.png",
                                                      k_img + "Hats/headphones_above.png",
                                                      k_img + "Hats/headphones_under.png",
                                                      k_img + "Skins/Standart/ear_normal.png",
                                                      k_img + "Eyes/glow_glasses_velantro.png",
                                                      2,
                                                      3,
                                                      1,
                                                      1,
                                                      {0, -2},
                                                      1},
                                           OutfitCase{"Standard_Velantro",
                                                      "Visor_Full",
                                                      "None",
                                                      k_img + "Mods/visor_full_MALE.png",
                                                      "",
                                                      "",
                                                      k_img + "Skins/Standart/ear_normal.png",
                                                      "",
                                                      3,
                                                      0,
                                                      0,
                                                      1,
                                                      {0, -1},
                                                      0}),
                         [](const auto& info) { return "outfit" + std::to_string(info.index); });

// Changes the skin of a living figure and expects the names of hat and mod to stay while their
// pictures, offset and glow are chosen anew for the new skin. All checks follow set_skin without a
// step, so the change has to be complete when the call returns.
TEST_F(PlayerTree, SkinChangeKeepsTheOutfitWithTheNewSkinsPictures) {
    g->CHOOSEN_SKIN = "Velantra";
    g->CHOOSEN_MOD = "Deus_Ex";
    g->CHOOSEN_HAT = "Bandanna";
    Character* fig = add_figure(tree);
    // Proves that the figure starts with the female bandanna; without this the checks for
    // bandanna_above below could pass without any change having happened.
    ASSERT_EQ(shown(fig->layer("HatAbove")), k_img + "Hats/bandanna_female_all.png");
    fig->set_skin("Standard_Velantro");
    EXPECT_EQ(fig->showing_hat, "Bandanna");
    EXPECT_EQ(fig->showing_mod, "Deus_Ex");
    EXPECT_EQ(shown(fig->layer("Skin")), k_img + "Skins/Standart/player_std.png");
    EXPECT_EQ(shown(fig->layer("HatAbove")), k_img + "Hats/bandanna_above.png");
    EXPECT_EQ(shown(fig->layer("HatUnder")), k_img + "Hats/bandanna_under.png");
    EXPECT_EQ(shown(fig->layer("Extra")), k_img + "Skins/Standart/ear_bent.png");
    // The offset has to be worked out again too: the same Deus_Ex is expected at {0, -5} on
    // Velantra in the table above.
    EXPECT_EQ(fig->layer("Mod")->position, engine::Vec2(0, -2));
    EXPECT_EQ(glow_of(*fig), k_img + "Eyes/glow_glasses_velantro.png");
    EXPECT_EQ(fig->eyes()->get_animation(), "standard");

    // A skin that wears nothing hides the layers but must not forget the outfit, since the change
    // to Joker below passes no hat or mod and still expects both back.
    fig->set_skin("Bizantro");
    EXPECT_EQ(shown(fig->layer("Mod")), "");
    EXPECT_EQ(shown(fig->layer("Extra")), "");
    fig->set_skin("Joker");
    EXPECT_EQ(shown(fig->layer("Mod")), k_img + "Mods/deus_ex.png") << "the outfit comes back";
    EXPECT_EQ(shown(fig->layer("HatUnder")), k_img + "Hats/bandanna_under.png");
}

// Visor_Full has a male and a female picture, and Velantra must take the female one. As "female"
// contains "male", the expected counts of 1 and 0 also rely on logged() not counting a match
// inside a longer word.
TEST_F(PlayerTree, AccessoryLogsWhichPictureItTook) {
    g->CHOOSEN_SKIN = "Velantra";
    g->CHOOSEN_MOD = "Visor_Full";
    add_figure(tree);
    EXPECT_EQ(logged("female"), 1);
    EXPECT_EQ(logged("male"), 0);
}

TEST_F(PlayerTree, FlexLookGlowsAndHoldsTheEyelids) {
    Character* fig = add_figure(tree);
    quorvel::Eyes* eyes = fig->eyes();
    quorvel::EyesPatch* lids = fig->eyes_patch();
    // Makes sure the glow starts hidden, so that seeing it later can be put down to
    // set_flex_effect_eyes().
    ASSERT_FALSE(eyes->glowing()->is_visible());
    fig->set_flex_effect_eyes();
    EXPECT_EQ(eyes->get_animation(), "flex_effect");
    EXPECT_TRUE(eyes->glowing()->is_visible());
    // Twelve seconds are 720 frames, more than twice the longest gap of 301 frames that the eyelid
    // test below allows between blinks, so normal blinking would have come round in this time.
    step(60 * 12);
    EXPECT_FALSE(lids->is_visible()) << "no blinking in the flex look";
    fig->set_normal_eyes();
    EXPECT_EQ(eyes->get_animation(), "standard");
    EXPECT_FALSE(eyes->glowing()->is_visible());
    EXPECT_EQ(logged("NORMAL EYES!"), 1);
    bool blinked = false;
    // Stops at the first frame with the lids showing. A blink lasts just a few frames, so looking
    // once at the end would nearly always miss it; the limit of 720 frames keeps the loop from
    // running forever if blinking does not resume.
    for (int i = 0; i < 60 * 12 && !blinked; ++i) {
        step();
        blinked = lids->is_visible();
    }
    EXPECT_TRUE(blinked) << "blinking resumes";
}

TEST_F(PlayerTree, GazeFramesFollowTheRequest) {
    Character* fig = add_figure(tree);
    // Each request differs from the one before, so a frame left over from the previous round would
    // fail. Ending on 0 shows that the gaze can return, and the frame is read without a step
    // because the request takes effect at once.
    for (int frame : {1, 3, 0}) {
        fig->set_eyes_direction(frame);
        EXPECT_EQ(fig->eyes()->get_frame(), frame);
    }
    // The gaze was left at 0, so the 2 expected after one step can come only from the animation.
    fig->play_watch_player_anim();
    step();
    EXPECT_EQ(fig->eyes()->get_frame(), 2) << "the watching look starts upwards";
}

namespace {

// Lengths in frames of the spells during which `on()` held and did not hold, over `frames` frames.
struct Spells {
    // The minimums start above any possible run and the maximums at 0, so the first recorded spell
    // replaces both. With no spell recorded they keep these values and would satisfy every bound
    // in the tests, which is why callers assert count_on first.
    int min_on = 1 << 30, max_on = 0, min_off = 1 << 30, max_off = 0, count_on = 0;
};

// Samples on() once before the first step and once after each, and records a spell when the answer
// changes. With samples off, off, on, on, on, off, the first change drops the opening spell and
// the second records an on spell of 3, the number of samples that were on.
Spells measure(const std::function<void()>& step_one, const std::function<bool()>& on, int frames) {
    Spells s;
    bool state = on();
    int run = 0;
    bool first = true;  // the first spell may have begun before the watch
    for (int i = 0; i < frames; ++i) {
        step_one();
        // Counted before the comparison, so the step that brings the change belongs to the ending
        // spell. The new spell's first sample is left out in return, since run restarts at 0, and
        // the lengths come out right.
        ++run;
        bool now = on();
        if (now == state) continue;
        if (!first) {
            // Here state still holds the old answer, so it names the spell that has just ended,
            // not the one beginning.
            if (state) {
                s.min_on = std::min(s.min_on, run);
                s.max_on = std::max(s.max_on, run);
                ++s.count_on;
            } else {
                s.min_off = std::min(s.min_off, run);
                s.max_off = std::max(s.max_off, run);
            }
        }
        first = false;
        state = now;
        run = 0;
    }
    // The spell still running at the end is left out, because its length was cut off by the end of
    // the watch and could falsify a minimum.
    return s;
}

}  // namespace

TEST_F(PlayerTree, EyelidsCloseBrieflyAtRandomMoments) {
    Character* fig = add_figure(tree);
    quorvel::EyesPatch* lids = fig->eyes_patch();
    EXPECT_FALSE(lids->is_visible()) << "eyes open at start";
    // Two minutes are 7200 frames. Even the slowest permitted cycle, 301 frames open and 13
    // closed, fits about 22 times, so the count asked for next does not hang on lucky random
    // moments.
    Spells s = measure([&] { step(); }, [&] { return lids->is_visible(); }, 60 * 120);
    ASSERT_GT(s.count_on, 10);
    EXPECT_GE(s.min_on, 3);   // 0.05 s
    EXPECT_LE(s.max_on, 13);  // 0.2 s, plus the frame the timer lands in
    // Half a second at least between blinks, and below at most five seconds, 300 frames, plus one
    // for the frame the timer lands in.
    EXPECT_GE(s.min_off, 30);
    EXPECT_LE(s.max_off, 301);
}

TEST_F(PlayerTree, BlinkingSpriteShowsFrameOneBriefly) {
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("default", 0.0, false);
    // The order matters: the open face becomes frame 0 and the closed one frame 1, which is the
    // frame measured below as a blink.
    frames->add_frames("default", {"Custom/Images/Van/face_open.png", "Custom/Images/Van/face_closed.png"});
    auto* blinker = tree.root()->add(build_blinking_sprite(frames));
    Spells s = measure([&] { step(); }, [&] { return blinker->get_frame() == 1; }, 60 * 120);
    ASSERT_GT(s.count_on, 10);
    EXPECT_GE(s.min_on, 3);   // 0.05 s
    // 0.15 s is 9 frames, and the tenth allows for the frame in which the timer ends.
    EXPECT_LE(s.max_on, 10);  // 0.15 s
    // The open face stays for one to four seconds, 60 to 240 frames, with one more frame allowed
    // at the upper end.
    EXPECT_GE(s.min_off, 60);
    EXPECT_LE(s.max_off, 241);
}

TEST_F(PlayerTree, ShopPreviewGlancesAroundButARunFigureDoesNot) {
    auto* shop = tree.root()->make_child<engine::Node>("CosmeticShop");
    // Both figures come from the same builder and live in the same tree; they differ in their
    // parent, so the glancing has to depend on the CosmeticShop node above this one.
    Character* browsing = add_figure(tree, shop);
    Character* running = add_figure(tree);
    int changes = 0;
    int last = browsing->eyes()->get_frame();
    for (int i = 0; i < 60 * 30; ++i) {
        step();
        // The comparison adds 1 when the frame differs from the previous step's, so this counts
        // changes of gaze, not frames spent looking aside.
        changes += browsing->eyes()->get_frame() != last;
        last = browsing->eyes()->get_frame();
        // Checked after every step, since a glance that had returned to 0 by the end would
        // otherwise go unnoticed.
        ASSERT_EQ(running->eyes()->get_frame(), 0);
    }
    EXPECT_GT(changes, 3);
}
