// The HUD drawn headless: every picture it uses was built, and the main screens put their pieces where they
// belong. With QUORVEL_GUI_SHOTS set to a folder, the screens are also written there as PNG files.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_progress.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "gui_test_support.hpp"
#include "hud/quick_settings_panel.hpp"
#include "support/case_names.hpp"

namespace guitest {
namespace {

// Draws the HUD into an off-screen frame and checks it by its textures, by sampled pixels and by
// the rectangles of its pieces. open_frame() makes the platform and sets G's screen size before it
// opens the run, and shoot() must draw before pixel() has anything current to read. Most pixel
// checks only ask whether something covers the background at that point, so they hold through
// small changes of the artwork. The parameterised tests repeat the layout checks at other screen
// sizes.
struct Pixel {
    int r, g, b;
};

class HudLook : public GuiTree {
  protected:
    void SetUp() override { open_frame(1920, 1080); }
    /// Opens an off-screen frame of that size, tells G its size and opens the run.
    void open_frame(int w, int h) {
        engine::AppConfig config;
        config.headless = true;
        config.width = w;
        config.height = h;
        auto p = engine::make_platform(config);
        // The cast is unchecked, so make_platform() has to return an SdlPlatform for this config.
        platform.reset(static_cast<engine::SdlPlatform*>(p.release()));
        ASSERT_TRUE(platform);
        platform->background = {0.10f, 0.12f, 0.30f};
        g->SCREEN_SIZE = {static_cast<float>(w), static_cast<float>(h)};
        open_run();
    }
    // Runs before the GuiTree destructor settles the engine, so the platform is already gone by
    // then.
    void TearDown() override { platform.reset(); }

    /// Draws the frame, writes it when asked, and returns the pixel reader.
    void shoot(const std::string& name) {
        platform->draw(tree);
        if (const char* dir = std::getenv("QUORVEL_GUI_SHOTS"))
            platform->save_screenshot((std::filesystem::path(dir) / (name + ".png")).string());
    }
    // Reads the frame of the last shoot(). The pitch is in bytes and a pixel takes four, so a row
    // of 7680 bytes is 1920 pixels and pixel(960, 600) is entry 600 * 1920 + 960. The coordinates
    // are not checked and must lie inside the frame.
    Pixel pixel(int x, int y) const {
        SDL_Surface* s = platform->frame_surface();
        auto v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    // The background colour set in open_frame() in 0 to 255 steps: 0.10, 0.12 and 0.30 become
    // about 26, 31 and 77. Each channel may be off by up to 5 to allow for rounding.
    bool is_background(Pixel p) const {
        return std::abs(p.r - 26) < 6 && std::abs(p.g - 31) < 6 && std::abs(p.b - 77) < 6;
    }

    std::unique_ptr<engine::SdlPlatform> platform;
};

// Walks the subtree and gathers each texture with the path of the node that holds it, so a failure
// can name the node. The type checks are separate ifs, not a chain, because one node can match
// several: a control with its own picture may also have a textured style box. The pointers are
// borrowed and last only as long as the nodes keep their textures.
void collect_textures(const engine::Node* node,
                      std::vector<std::pair<std::string, const engine::Texture*>>& out) {
    auto add = [&](const std::shared_ptr<engine::Texture>& t) {
        // Empty texture slots are skipped, so a missing optional picture is not an error.
        if (t) out.emplace_back(node->get_path(), t.get());
    };
    if (auto* r = dynamic_cast<const engine::TextureRect*>(node)) add(r->texture);
    if (auto* b = dynamic_cast<const engine::TextureButton*>(node)) {
        add(b->texture_normal);
        add(b->texture_pressed);
    }
    if (auto* p = dynamic_cast<const engine::TextureProgress*>(node)) {
        add(p->texture_under);
        add(p->texture_progress);
        add(p->texture_over);
    }
    if (auto* t = dynamic_cast<const engine::TouchScreenButton*>(node)) {
        add(t->normal);
        add(t->pressed_texture);
    }
    if (auto* s = dynamic_cast<const engine::Sprite*>(node)) add(s->texture);
    if (auto* c = dynamic_cast<const engine::Control*>(node)) {
        for (const char* slot : {"panel", "normal"})
            if (c->get_stylebox(slot).kind == engine::StyleBox::Kind::Texture)
                add(c->get_stylebox(slot).texture);
    }
    for (const auto& child : node->get_children()) collect_textures(child.get(), out);
}

TEST_F(HudLook, EveryPictureTheHudUsesWasBuilt) {
    std::vector<std::pair<std::string, const engine::Texture*>> textures;
    collect_textures(&gui(), textures);
    // Guards against a walk that finds next to nothing, which would let the loop below pass
    // without checking much.
    ASSERT_GT(textures.size(), 30u);
    for (const auto& [path, texture] : textures) EXPECT_FALSE(texture->is_placeholder()) << path;
}

// Takes one HUD through a whole run, so the order matters: each screen starts from the state the
// one before it left.
TEST_F(HudLook, ScreensOfARun) {
    gui().get_black_screen()->disabling();
    step(30);
    gui().set_hp_timer(3.0);
    gui().set_shield_quantity_label(2);
    gui().set_magnet_quantity_label(1);
    gui().set_start_countdown(false);
    step(40);
    shoot("hud_get_ready");
    // The get-ready bar sits across the screen's centre.
    EXPECT_FALSE(is_background(pixel(960, 600)));

    // With the 40 frames before the first shot this makes 100, past the 90 frames (1.5 seconds) of
    // the get-ready countdown.
    step(60);
    g->IS_GAME_STARTED = true;
    gui().X2_set(5.0);
    main().catch_doubler(gui());
    g->CURRENT_SCORE = 1234;
    gui().add_points(12);
    gui().set_healthbar_value(1.2);
    step(20);
    shoot("hud_play");
    // The pause button at the top left, the health bar beside it, the doubler ring at the top right.
    EXPECT_FALSE(is_background(pixel(81, 81)));
    EXPECT_FALSE(is_background(pixel(400, 88)));
    EXPECT_FALSE(is_background(pixel(1675, 88)));
    // The bonus buttons at the bottom left.
    const engine::Rect2 shield = part<engine::Control>("ShieldButton")->get_global_rect();
    const engine::Vec2 middle = shield.position + shield.size * 0.5f;
    EXPECT_LT(shield.position.x, 400.0f);
    EXPECT_FALSE(is_background(pixel(static_cast<int>(middle.x), static_cast<int>(middle.y))));

    gui().pause_control();
    step(30);
    shoot("hud_paused");
    // The pause panel's light plate covers the centre (sampled left of the title, clear of the buttons).
    const Pixel plate = pixel(560, 440);
    // The background's channels add up to about 134, so a sum above 450, an average of 150 per
    // channel, can only be the light plate or something as bright.
    EXPECT_GT(plate.r + plate.g + plate.b, 450);

    gui().pause_control();
    step(30);
    shoot("hud_resume_countdown");
    step(100);

    g->HIGH_SCORE = 1234;
    g->IS_PLAYER_DEAD = true;
    gui().set_highscore_label();
    gui().hide_elements();
    g->TOTAL_SCORE += g->CURRENT_SCORE;
    g->CASH += g->CURRENT_SCORE;
    gui().show_level_progress();
    step(60);
    shoot("hud_end_panel");
    const Pixel end_plate = pixel(560, 200);
    EXPECT_GT(end_plate.r + end_plate.g + end_plate.b, 450);
}

struct ScreenCase {
    int w, h;
};

class OtherScreens : public HudLook, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // Left empty so that HudLook does not open its 1920 by 1080 frame; the test body opens the
    // size of its case instead.
    void SetUp() override {}
};

TEST_P(OtherScreens, EveryPieceStaysOnTheScreenAndThePanelCentres) {
    const ScreenCase c = GetParam();
    open_frame(c.w, c.h);
    const engine::Rect2 screen{{0.0f, 0.0f}, {static_cast<float>(c.w), static_cast<float>(c.h)}};
    // Half a pixel of slack on each edge allows for rounding in scaled layouts.
    auto inside = [&](const engine::Rect2& r, const char* what) {
        EXPECT_GE(r.position.x, -0.5f) << what;
        EXPECT_GE(r.position.y, -0.5f) << what;
        EXPECT_LE(r.end().x, screen.size.x + 0.5f) << what;
        EXPECT_LE(r.end().y, screen.size.y + 0.5f) << what;
    };
    for (const char* name : {"HealthBar", "PointsLabel", "X2Ring", "BonusBox"})
        inside(part<engine::Control>(name)->get_global_rect(), name);
    auto* pause = part<engine::TouchScreenButton>("PauseButton");
    // The pause button is measured from its position and texture, with the texture scaled by the
    // screen's width against 1920: 0.75 at 1440 wide, about 1.22 at 2340.
    const float k = c.w / 1920.0f;
    inside({pause->position, pause->normal->get_size() * k}, "PauseButton");
    gui().get_black_screen()->disabling();
    step(30);
    gui().set_start_countdown(false);
    main().catch_doubler(gui());
    step(10);
    gui().pause_control();
    step(30);
    shoot("hud_paused_" + std::to_string(c.w) + "x" + std::to_string(c.h));
    const engine::Rect2 panel = gui().get_panel()->get_global_rect();
    inside(panel, "Panel");
    // The panel's middle must be within one pixel of the screen's, for example 640 by 360 on a
    // 1280 by 720 screen.
    EXPECT_NEAR(panel.position.x + panel.size.x * 0.5f, c.w * 0.5f, 1.0f);
    EXPECT_NEAR(panel.position.y + panel.size.y * 0.5f, c.h * 0.5f, 1.0f);
}

// Two sizes keep the 16:9 shape of the main tests, smaller and larger; 2340 by 1080 is wider and
// 1440 by 1080 is narrower, 4:3.
INSTANTIATE_TEST_SUITE_P(Sizes, OtherScreens,
                         ::testing::Values(ScreenCase{1280, 720}, ScreenCase{2340, 1080},
                                           ScreenCase{1440, 1080}, ScreenCase{2560, 1440}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace guitest
