// A music volume set in the settings is what a run's music bus sends on: nothing at all at 0.

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/ui/h_slider.hpp"
#include "hud/quick_settings_menu.hpp"
#include "run_fixture.hpp"
#include "support/case_names.hpp"

namespace {

struct VolumeCase {
    const char* what;
    double volume;
    bool heard;
};

class MusicInRun : public runtest::RunTree, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MusicInRun, TheSettingsSliderDecidesWhatTheMusicBusSendsOn) {
    // The null device only counts frames unless asked to mix them, and this test listens.
    engine::Mixer::get().set_null_decoding(true);
    open_run();
    start_play();
    auto* slider = dynamic_cast<engine::HSlider*>(
        gui().get_quick_settings_menu()->get_node_or_null("Settings")->find_child("MusicSlider"));
    ASSERT_NE(slider, nullptr);
    slider->set_value(GetParam().volume);
    // The next run starts with the saved setting and its gameplay music.
    g->save_all();
    open_run();
    start_play();
    step(30);
    engine::Mixer::get().take_bus_peak("Music");
    step(120);
    const float peak = engine::Mixer::get().take_bus_peak("Music");
    if (GetParam().heard) {
        EXPECT_GT(peak, 0.001f);
    } else {
        EXPECT_EQ(peak, 0.0f);
    }
    EXPECT_DOUBLE_EQ(g->MUSIC_VOLUME, GetParam().volume);
    engine::Mixer::get().set_null_decoding(false);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicInRun,
                         ::testing::Values(VolumeCase{"silent", 0.0, false}, VolumeCase{"full", 100.0, true}),
                         testsupport::CaseName{});

}  // namespace
