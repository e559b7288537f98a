// The first-start graphics chooser: live samples at the chosen quality, and the confirm that ends it.

#include <gtest/gtest.h>

#include "engine/draw/particles_2d.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "menu_panels_fixture.hpp"
#include "scenes/graphics_settings_builder.hpp"

namespace menutest {
namespace {

// Opens the first-start graphics chooser at level 1 and works it through its slider and its
// confirm button, Mount. The slider writes the level to the shared state `g` and has the particle
// samples rebuilt. Confirming saves the choice, emits show_main_menu and slides the chooser away
// until it removes itself. Tests that look at rebuilt or removed samples step a frame first.
class Chooser : public MenuPanels {
  protected:
    void SetUp() override {
        // The state is set before the scene is built, so the chooser opens at this level and not
        // at a default.
        g->WAS_GRAPHICS_SET = false;
        g->GRAPHICS_LEVEL = 1;
        register_graphics_settings_scene(tree);
        tree.change_scene(k_graphics_settings_scene);
        tree.flush();
        chooser = dynamic_cast<quorvel::GraphicsSettings*>(tree.current_scene());
        ASSERT_NE(chooser, nullptr);
        step(30);
    }
    int sample_amount(const char* marker) {
        // Each emitter hangs under its marker as "Sample". The marker itself has to exist; a
        // missing emitter gives -1, which no real amount can be.
        auto* p = dynamic_cast<engine::Particles2D*>(chooser->find_child(marker)->get_node_or_null("Sample"));
        return p ? p->get_amount() : -1;
    }

    quorvel::GraphicsSettings* chooser = nullptr;
};

TEST_F(Chooser, ShowsEverySampleAtTheCurrentLevelSpreadAcrossTheScreen) {
    EXPECT_EQ(chooser->sample_count(), 8);
    EXPECT_FALSE(logged("No particle sample")) << "every marker finds its emitter";
    EXPECT_EQ(below<engine::Label>(chooser, "GraphicsName")->get_text(), "settings_graphics_lvl1");
    EXPECT_EQ(below<engine::Label>(chooser, "Description")->get_text(), "settings_graphics_lvl1_desc");
    auto* first = dynamic_cast<engine::Node2D*>(chooser->find_child("UnderpantsSpawn"));
    auto* last = dynamic_cast<engine::Node2D*>(chooser->find_child("InvasionBombSpawn"));
    // The markers stand on fifths of the 1920 width: the first at 384, the last at 1536.
    EXPECT_FLOAT_EQ(first->position.x, 1920.0f / 5.0f);
    EXPECT_FLOAT_EQ(last->position.x, 4.0f * 1920.0f / 5.0f);
    EXPECT_FLOAT_EQ(first->position.y, 540.0f);
    // This one lies a fifth of the 1080 height below the middle, at 756.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::Node2D*>(chooser->find_child("BombsSpawnEnd"))->position.y,
                    540.0f + 216.0f);
}

TEST_F(Chooser, SliderRebuildsTheSamplesAtTheNewQuality) {
    // The amount at level 1 is read before the slider moves and serves as the baseline for both
    // directions.
    const int medium = sample_amount("UnderpantsExplosion");
    below<engine::HSlider>(chooser, "GraphicsSlider")->set_value(0);
    EXPECT_EQ(g->GRAPHICS_LEVEL, 0);
    EXPECT_EQ(below<engine::Label>(chooser, "Description")->get_text(), "settings_graphics_lvl0_desc");
    step();
    // Still 8 after the rebuild: the new samples replace the old ones and do not add to them.
    EXPECT_EQ(chooser->sample_count(), 8);
    EXPECT_LT(sample_amount("UnderpantsExplosion"), medium);
    below<engine::HSlider>(chooser, "GraphicsSlider")->set_value(2);
    step();
    EXPECT_GT(sample_amount("UnderpantsExplosion"), medium);
}

TEST_F(Chooser, ConfirmSavesThatTheLevelWasSetAndTheChooserLeaves) {
    int back = 0;
    chooser->show_main_menu.connect([&] { ++back; });
    below<engine::HSlider>(chooser, "GraphicsSlider")->set_value(2);
    tap(below<engine::Control>(chooser, "Mount"));
    EXPECT_EQ(back, 1);
    // Read back from the save, so confirming must have written both the flag and the level.
    auto again = reloaded();
    EXPECT_TRUE(again->WAS_GRAPHICS_SET);
    EXPECT_EQ(again->GRAPHICS_LEVEL, 2);
    step(40);
    EXPECT_EQ(tree.current_scene(), nullptr) << "the chooser removes itself once it has slid away";
}

TEST_F(Chooser, ConfirmTakesTheSamplesAwayAtOnceAndSlidesEverythingOutOfView) {
    ASSERT_EQ(chooser->sample_count(), 8);
    auto* content = below<engine::Control>(chooser, "Content");
    tap(below<engine::Control>(chooser, "Mount"));
    step();
    // The particles live in the view's space: left in place they would hang over the menu during the slide.
    EXPECT_EQ(chooser->sample_count(), 0);
    // Starts far below the view, so the final check fails if the loop never measures anything.
    float last_bottom = 1e9f;
    // The content goes with the chooser, so the loop checks that the chooser is still current
    // before each measurement. The 120 frames bound the wait if it never leaves.
    for (int i = 0; i < 120 && tree.current_scene() == chooser; ++i) {
        // Measured before the step, so the value kept is from the last frame in which the chooser
        // existed.
        last_bottom = content->get_global_rect().end().y;
        step();
    }
    EXPECT_EQ(tree.current_scene(), nullptr);
    EXPECT_LE(last_bottom, 0.5f) << "no strip of the chooser stays at the top of the view";
}

}  // namespace
}  // namespace menutest
