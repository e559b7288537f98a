// The settings and small panels drawn headless in both languages: every picture they use was built, and each
// panel's light plate stands in the middle of the screen. With QUORVEL_GUI_SHOTS set to a folder, every panel
// is also written there as a PNG file.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/draw/sdl_platform.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menu_panels_fixture.hpp"
#include "support/case_names.hpp"

namespace menutest {
namespace {

// The menu is drawn into an off-screen surface and judged by its pixels and textures. The test
// first walks the whole scene for placeholder textures, then shows the panels one at a time, draws
// each and samples a point of its plate. Each panel is hidden again before the next one comes, so
// they do not overlap in the picture. The advert panel's loading state and the logs are drawn
// last, without a brightness check.
class PanelsLook : public MenuPanels, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        engine::AppConfig config;
        config.headless = true;
        auto p = engine::make_platform(config);
        // release() hands the ownership over to `platform`. The cast is unchecked and relies on
        // make_platform() giving an SdlPlatform.
        platform.reset(static_cast<engine::SdlPlatform*>(p.release()));
        ASSERT_TRUE(platform);
        // The backdrop is dark on purpose: its channels add up to about 0.52 * 255 = 133, far
        // below the 600 asked of a plate.
        platform->background = {0.10f, 0.12f, 0.30f};
    }
    // The platform goes here, before the base fixture's destructor settles the engine.
    void TearDown() override { platform.reset(); }
    void shoot(const std::string& name) {
        // The frame is drawn even when no folder is set, because brightness() reads this surface
        // afterwards.
        platform->draw(tree);
        if (const char* dir = std::getenv("QUORVEL_GUI_SHOTS"))
            platform->save_screenshot((std::filesystem::path(dir) / (name + ".png")).string());
    }
    int brightness(int x, int y) const {
        SDL_Surface* s = platform->frame_surface();
        // The pitch is in bytes, so a quarter of it is the row length in pixels. This needs a
        // surface with 32 bits per pixel and a point inside it.
        auto v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        // The sum runs from 0 to 765; 600 means an average of 200 per channel.
        return r + g + b;
    }
    static void textures(const engine::Node* node, std::vector<std::string>& placeholders) {
        auto check = [&](const std::shared_ptr<engine::Texture>& t) {
            // A node without a texture is not an error; only a texture that stands in for a
            // picture is recorded.
            if (t && t->is_placeholder()) placeholders.push_back(node->get_path());
        };
        if (auto* r = dynamic_cast<const engine::TextureRect*>(node)) check(r->texture);
        if (auto* b = dynamic_cast<const engine::TextureButton*>(node)) check(b->texture_normal);
        for (const auto& child : node->get_children()) textures(child.get(), placeholders);
    }

    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_P(PanelsLook, EveryPanelShowsItsPlateWithBuiltPictures) {
    const std::string language = GetParam();
    use_language(language);
    g->TOTAL_UNDERPANTS = 1234;
    g->HIGH_SCORE = 321;
    g->TOTAL_GAMES = 14;
    open_menu();
    std::vector<std::string> placeholders;
    // The walk does not look at visibility, so panels still off screen are covered too.
    textures(tree.current_scene(), placeholders);
    for (const auto& path : placeholders) ADD_FAILURE() << path << " draws a placeholder";

    auto* panels = part<engine::Node>("Panels");
    for (const char* name :
         {"Settings", "Language", "Statistics", "ResetSave", "RateUs", "Policy", "Reward"}) {
        auto* panel = dynamic_cast<quorvel::SlidingPanel*>(panels->get_node_or_null(name));
        ASSERT_NE(panel, nullptr) << name;
        panel->showing();
        // Half a second of frames lets the slide end before the picture is taken.
        step(30);
        shoot(std::string("panel_") + name + "_" + language);
        const engine::Rect2 r = panel->get_global_rect();
        // A point of the plate between its edge and its content.
        EXPECT_GT(
            brightness(static_cast<int>(r.position.x + 40), static_cast<int>(r.position.y + r.size.y * 0.5f)),
            600)
            << name;
        panel->hiding();
        step(30);
    }
    auto* reward = part<quorvel::RewardPanel>("Reward");
    reward->open();
    reward->showing("loading");
    step(30);
    shoot("panel_Reward_loading_" + language);
    reward->hiding();
    step(30);
    auto* logs = part<quorvel::LogsPanel>("Logs");
    logs->showing();
    logs->show_current();
    step();
    shoot("panel_Logs_" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelsLook, ::testing::Values("en", "ru"), testsupport::CaseName{});

}  // namespace
}  // namespace menutest
