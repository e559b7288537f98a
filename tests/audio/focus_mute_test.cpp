// Muting while the window is in the background, when the player asks for it.

#include <gtest/gtest.h>

#include "audio/focus_mute.hpp"
#include "engine/audio/mixer.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

namespace {

struct FocusCase {
    const char* what;
    bool setting;
    double volume_out;
};

class FocusMuting : public hudtest::HudTree, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusMuting, MasterGoesQuietOnlyWhenAskedAndComesBackWithTheFocus) {
    engine::Mixer::get().open_null(48000);
    engine::Mixer::get().reset();
    auto* mute = add_to_scene(std::make_unique<quorvel::FocusMute>());
    g->MUTE_ON_FOCUS_LOSS = GetParam().setting;
    tree.notify_all(engine::Notification::FocusOut);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_volume_db("Master"), GetParam().volume_out);
    // Switching the setting off while in the background must not leave the game silent.
    g->MUTE_ON_FOCUS_LOSS = false;
    tree.notify_all(engine::Notification::FocusIn);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_volume_db("Master"), 0.0);
    EXPECT_FALSE(mute->is_muting());
    EXPECT_FALSE(engine::Mixer::get().is_bus_mute("Master")) << "an advert's own mute is left alone";
    engine::Mixer::get().reset();
}

INSTANTIATE_TEST_SUITE_P(Settings, FocusMuting,
                         ::testing::Values(FocusCase{"on", true, engine::Mixer::k_silence_db},
                                           FocusCase{"off", false, 0.0}),
                         testsupport::CaseName{});

}  // namespace
