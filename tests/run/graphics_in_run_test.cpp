// The settings' graphics slider in a run re-grades the particles at once.

#include <gtest/gtest.h>

#include "engine/draw/particles_2d.hpp"
#include "engine/ui/h_slider.hpp"
#include "hud/quick_settings_menu.hpp"
#include "items/item_catalogue.hpp"
#include "run_fixture.hpp"

namespace {

class GraphicsInRun : public runtest::RunTree {};

TEST_F(GraphicsInRun, SliderChangesTheItemParticlesWithoutARestart) {
    g->GRAPHICS_LEVEL = 2;
    open_run();
    auto* items = main().get_node<quorvel::ItemCatalogue>("AllItems");
    ASSERT_NE(items, nullptr);
    // Brings the templates to level 2 before their amount is taken as the reference for both later
    // comparisons.
    items->refresh();
    const char* name = "UnderpantsExplosionParticles";
    const int high = items->get_particles_template(name)->get_amount();
    auto* slider = dynamic_cast<engine::HSlider*>(
        gui().get_quick_settings_menu()->get_node_or_null("Settings")->find_child("GraphicsSlider"));
    ASSERT_NE(slider, nullptr);
    // No frame is stepped after this, so the level and the particle amounts must change within the
    // call itself.
    slider->set_value(0);
    EXPECT_EQ(g->GRAPHICS_LEVEL, 0);
    EXPECT_LT(items->get_particles_template(name)->get_amount(), high);
    // Going back up must restore the exact amount, which fails if each change scales the already
    // reduced number.
    slider->set_value(2);
    EXPECT_EQ(items->get_particles_template(name)->get_amount(), high);
}

}  // namespace
