// The leaderboard panel drawn headless with a full list; with QUORVEL_GUI_SHOTS set to a folder the screen
// is also written there as a PNG file.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/translations.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/services/local_board.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "hud/black_screen.hpp"
#include "hud/gui_test_support.hpp"
#include "menus/leaderboard_panel.hpp"

namespace {

class LeaderboardPanelLook : public guitest::GuiTree {
  protected:
    LeaderboardPanelLook() { dir = testsupport::make_scratch_dir("quorvel-leaderboard-look"); }
    ~LeaderboardPanelLook() override { testsupport::remove_scratch_dir(dir); }
    std::string dir;
};

TEST_F(LeaderboardPanelLook, TheTopTenWithThePlayersRowTinted) {
    engine::Translations::get().load_po_file(
        "en", std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/leaderboard.en.po");
    engine::AppConfig config;
    config.headless = true;
    config.width = 1920;
    config.height = 1080;
    auto made = engine::make_platform(config);
    std::unique_ptr<engine::SdlPlatform> platform(static_cast<engine::SdlPlatform*>(made.release()));
    ASSERT_TRUE(platform);
    platform->background = {0.10f, 0.12f, 0.30f};
    {
        std::string error;
        auto store = engine::SqliteScoreStore::open(dir + "/leaderboard.sqlite", error);
        ASSERT_TRUE(store) << error;
        const char* names[] = {"Maks",  "Ольга", "Turbo", "Nia",  "Quads", "Zed",
                               "Brawn", "Ivy",   "Rex",   "Lumi", "Kip"};
        for (int i = 0; i < 11; ++i) store->post("main", std::string(names[i]) + "10", 5000 - i * 377);
    }
    g->HIGH_SCORE = 2800;
    g->UNIQ_ID = 37;
    g->PLAYER_NAME = "Velantro";
    auto client = std::make_unique<engine::LocalBoard>(dir + "/leaderboard.sqlite");
    tree.add_autoload(std::move(client));
    open_run();
    gui().get_black_screen()->disabling();
    step(30);
    auto* board = part<quorvel::LeaderboardPanel>("LeaderBoard");
    board->showing();
    board->get_node<engine::BaseButton>("Content/NicknameRow/PublishButton")->press();
    for (int i = 0; i < 60; ++i) step();
    ASSERT_EQ(board->shown_rows().size(), 10u);
    EXPECT_EQ(board->shown_rows()[6], (std::vector<std::string>{"7. ", "Velantro", "2800"}));
    platform->draw(tree);
    if (const char* shots = std::getenv("QUORVEL_GUI_SHOTS"))
        platform->save_screenshot((std::filesystem::path(shots) / "leaderboard.png").string());

    // The player's name is drawn in its own colour: some pixel of its label is far more green than red.
    // (Headless frames are drawn when asked for, and drawing lays the rows out, so the surface comes first.)
    SDL_Surface* s = platform->frame_surface();
    auto* name = board->get_node<engine::Label>("Content/TopsList/Row7/Name");
    ASSERT_TRUE(name);
    const engine::Rect2 r = name->get_global_rect();
    bool tinted = false;
    for (int y = static_cast<int>(r.position.y); y < static_cast<int>(r.position.y + r.size.y) && !tinted;
         ++y) {
        for (int x = static_cast<int>(r.position.x); x < static_cast<int>(r.position.x + 200) && !tinted;
             ++x) {
            Uint8 pr, pg, pb, pa;
            SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &pr, &pg,
                        &pb, &pa);
            tinted = pg > 150 && pb > 150 && pr < 90;
        }
    }
    EXPECT_TRUE(tinted);
}

}  // namespace
