// The settings panel and the joystick settings band of a run's pause menu, pressed as a player would.

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "gui_test_support.hpp"
#include "hud/joystick_ring.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/quick_settings_panel.hpp"
#include "menus/joystick_settings.hpp"
#include "menus/settings.hpp"
#include "support/case_names.hpp"

namespace guitest {
namespace {

// Starts a run and works its settings panel and joystick band by touch, the way a player reaches
// them: pause, Settings, then JoystickPosition. open_band goes through open_settings itself, so a
// test calls one or the other, and the frames stepped in between give the panels time to slide.
// The choices land in G, which the panels and the joystick ring share, and some tests load the
// save file into a second state to see what was kept.
class PauseSettings : public GuiTree {
  protected:
    void SetUp() override {
        auto& texts = engine::Translations::get();
        texts.load_po_file("en", std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/settings.en.po");
        open_run();
        gui().get_black_screen()->disabling();
        step(40);
        start_play();
        settings = part<quorvel::Settings>("Settings");
        band = part<quorvel::JoystickSettings>("JoystickSettings");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(band, nullptr);
    }
    /// Lays the panels out, then taps the middle of a control found by name below `root` (the HUD when
    /// null).
    void tap(const char* name, engine::Node* root = nullptr) {
        // The layout is brought up to date first, since the tap point comes from the control's
        // global rectangle.
        arrange(&gui());
        // The root matters where a name occurs twice: "Settings" is both the button on the pause
        // panel and the settings panel itself.
        auto* control = dynamic_cast<engine::Control*>((root ? root : &gui())->find_child(name));
        ASSERT_NE(control, nullptr) << name;
        const engine::Rect2 r = control->get_global_rect();
        tap_at(r.position + r.size * 0.5f);
    }
    // Press and release go in separate frames, as with a real finger, and two more frames follow
    // for the control to react.
    void tap_at(engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step(2);
    }
    void open_settings() {
        gui().pause_control();
        step(25);
        tap("Settings", gui().get_panel());
        step(25);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(settings->is_showed);
    }
    void open_band() {
        open_settings();
        tap("JoystickPosition");
        step(25);
        ASSERT_TRUE(band->is_showed);
    }
    quorvel::JoystickRing* ring() { return part<quorvel::JoystickRing>("JoystickRing"); }

    quorvel::Settings* settings = nullptr;
    quorvel::JoystickSettings* band = nullptr;
};

// Neither panel is opened: the buttons and their notes must already be in this state once the run
// has started.
TEST_F(PauseSettings, ResetAndLanguageAreDisabledWithTheirNoteAndTheJoystickButtonWorks) {
    for (const char* name : {"ResetSave", "ChangeLanguage"})
        EXPECT_TRUE(part<engine::BaseButton>(name)->disabled) << name;
    for (const char* note : {"ResetNote", "LanguageNote"}) {
        auto* l = part<engine::Label>(note);
        EXPECT_TRUE(l->is_visible()) << note;
        EXPECT_EQ(l->get_text(), "settings_unavaliable_other");
    }
    EXPECT_FALSE(part<engine::BaseButton>("JoystickPosition")->disabled);
    EXPECT_FALSE(part<engine::Label>("JoystickNote")->is_visible());
}

TEST_F(PauseSettings, PauseButtonOpensTheSettingsAndBackBringsThePausePanelBack) {
    // Taken before the settings open, so the same panel is checked after sliding out and after
    // coming back.
    quorvel::QuickSettingsPanel* pause = gui().get_panel();
    open_settings();
    EXPECT_FALSE(pause->is_showed) << "the pause panel slides out when the settings come";
    // An open panel rests at its centre position and a closed one at hidden_y, so the place is
    // checked as well as the flag.
    EXPECT_NEAR(settings->get_global_position().y, settings->centre_position().y, 1.0f);
    tap("Back");
    step(25);
    EXPECT_FALSE(settings->is_showed);
    EXPECT_TRUE(pause->is_showed);
    EXPECT_TRUE(g->IS_GAME_PAUSED) << "backing out of the settings keeps the run paused";
    EXPECT_NEAR(settings->get_global_position().y, settings->hidden_y, 1.0f);
}

TEST_F(PauseSettings, VolumeSliderSetsTheBusAtOnceAndIsSavedWhenThePanelCloses) {
    open_settings();
    part<engine::HSlider>("MusicSlider")->set_value(75);
    part<engine::HSlider>("EffectsSlider")->set_value(60);
    // The bus volume is the slider value minus 100: 75 gives -25 dB and 60 gives -40 dB. It is
    // read before the panel closes, because the change must be heard at once.
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_volume_db("Music"), -25.0);
    EXPECT_DOUBLE_EQ(engine::Mixer::get().get_bus_volume_db("Effects"), -40.0);
    tap("Back");
    // The file is read straight after the tap on Back, without waiting for the slide, so the save
    // has to come as the panel starts to close.
    quorvel::GlobalState reloaded(g->SAVE_PATH);
    reloaded.loading();
    EXPECT_DOUBLE_EQ(reloaded.MUSIC_VOLUME, 75.0);
    EXPECT_DOUBLE_EQ(reloaded.EFFECTS_VOLUME, 60.0);
}

TEST_F(PauseSettings, SwitchesFlipTheirSettings) {
    open_settings();
    g->JOYSTICK_SPEED_CONTROL = true;
    // The setting was written directly into G, so the panel has to be told to read it again before
    // its switch is tapped.
    settings->refresh_from_state();
    tap("JoystickMode");
    EXPECT_FALSE(g->JOYSTICK_SPEED_CONTROL);
    tap("ReduceFlashing");
    EXPECT_TRUE(g->REDUCE_FLASHING);
    tap("MuteOnFocusLoss");
    EXPECT_TRUE(g->MUTE_ON_FOCUS_LOSS);
    // The second tap checks that the switch also goes back.
    tap("MuteOnFocusLoss");
    EXPECT_FALSE(g->MUTE_ON_FOCUS_LOSS);
}

TEST_F(PauseSettings, JoystickButtonOpensTheBandAndItsConfirmReturnsToTheSettings) {
    open_band();
    EXPECT_FALSE(settings->is_showed);
    EXPECT_EQ(ring()->get_parent()->get_name(), "Joystick");
    // The ring's parent is a canvas layer whose number is raised to 3 while the band is open and
    // must return to 0 afterwards, or the ring would keep drawing above the other panels.
    EXPECT_EQ(static_cast<engine::CanvasLayer*>(ring()->get_parent())->layer, 3)
        << "the ring draws over the band while it is placed";
    tap("Mount");
    step(25);
    EXPECT_FALSE(band->is_showed);
    EXPECT_TRUE(settings->is_showed);
    EXPECT_EQ(static_cast<engine::CanvasLayer*>(ring()->get_parent())->layer, 0);
}

// The pause keys resume the run from the joystick band too, and what was changed there is saved. (The pad's
// B, back to the settings, goes through the focus: the keyboard session checks it.)
struct BandKeyCase {
    // The label of the case, kept apart from the key text the input event carries, as the two
    // differ for the pad.
    const char* name;
    const char* key;
};

class BandKeys : public PauseSettings, public ::testing::WithParamInterface<BandKeyCase> {};

TEST_P(BandKeys, ResumeTheRunAndKeepTheBandsChanges) {
    open_band();
    // Remembered before the tap, so the test holds whichever side the run started with; from side
    // 2 the next one is 0.
    const int side = g->UI_OFFSET;
    tap("SideButton");
    tree.push_input(std::make_unique<engine::InputEventKey>(GetParam().key, true));
    step();
    tree.push_input(std::make_unique<engine::InputEventKey>(GetParam().key, false));
    // Gives the panels time to leave after the key is released.
    step(30);
    EXPECT_FALSE(band->is_showed);
    EXPECT_FALSE(settings->is_showed);
    EXPECT_FALSE(g->IS_GAME_PAUSED);
    quorvel::GlobalState again(save_path());
    again.loading();
    EXPECT_EQ(again.UI_OFFSET, (side + 1) % 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, BandKeys,
                         ::testing::Values(BandKeyCase{"P", "P"}, BandKeyCase{"PadStart", "Pad Start"}),
                         testsupport::CaseName{});

TEST_F(PauseSettings, SideButtonCyclesThroughTheThreeSides) {
    open_band();
    // Starting from 0, four taps go through all three sides and wrap round once.
    g->UI_OFFSET = 0;
    for (int expected : {1, 2, 0, 1}) {
        tap("SideButton");
        EXPECT_EQ(g->UI_OFFSET, expected);
        EXPECT_EQ(part<engine::Button>("SideButton")->get_text(),
                  "joystick_settings_ui_" + std::to_string(expected));
    }
}

TEST_F(PauseSettings, ResetEndsInManualModeWithTheDefaultCornerScaleAndSide) {
    open_band();
    // Mode, side, place and scale are all moved off their defaults first, so the reset has
    // something to undo in each.
    g->JOYSTICK_AUTO_POS = true;
    g->UI_OFFSET = 1;
    g->JOYSTICK_ALIGN_X = 400.0;
    g->JOYSTICK_ALIGN_Y = 500.0;
    // Going through the slider changes the control as well as the setting, and both have to return
    // to 0.6.
    part<engine::HSlider>("JoystickScaleSlider")->set_value(1.0);
    tap("Reset");
    EXPECT_FALSE(g->JOYSTICK_AUTO_POS);
    EXPECT_EQ(g->UI_OFFSET, 0);
    EXPECT_DOUBLE_EQ(g->JOYSTICK_SCALE, 0.6);
    EXPECT_DOUBLE_EQ(part<engine::HSlider>("JoystickScaleSlider")->get_value(), 0.6);
    // The ring went back to the default corner, which it writes back as the setting.
    EXPECT_NEAR(g->JOYSTICK_ALIGN_X, 1920.0 - 585.0 * 0.61, 0.5);
    // The default corner works out as 1920 - 356.85 = 1563.15 across and 1080 - 263.25 = 816.75
    // down.
    EXPECT_NEAR(g->JOYSTICK_ALIGN_Y, 1080.0 - 585.0 * 0.45, 0.5);
    EXPECT_TRUE(ring()->is_visible());
    EXPECT_NEAR(ring()->scale.x, 0.6f, 1e-5f);
    EXPECT_EQ(part<engine::Button>("ModeButton")->get_text(), "joystick_settings_manual");
}

// auto_pos is the joystick mode set before the band opens, and ring_moves tells whether a touch
// should then place the ring.
struct PlacingCase {
    const char* what;
    bool auto_pos;
    bool ring_moves;
};

class Placing : public PauseSettings, public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(Placing, ATouchBelowTheBandMovesTheRingOnlyInManualMode) {
    g->JOYSTICK_AUTO_POS = GetParam().auto_pos;
    open_band();
    const engine::Vec2 before = ring()->position;
    const engine::Vec2 at{500.0f, 800.0f};
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
    // The ring should follow the press itself, so the frames run while the finger is still down.
    step(2);
    tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
    step();
    if (GetParam().ring_moves) {
        // The ring's origin lands exactly on the finger, and the same point is written to G as the
        // setting.
        EXPECT_FLOAT_EQ(ring()->position.x, at.x);
        EXPECT_FLOAT_EQ(ring()->position.y, at.y);
        EXPECT_DOUBLE_EQ(g->JOYSTICK_ALIGN_X, at.x);
    } else {
        EXPECT_EQ(ring()->position, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Placing,
                         ::testing::Values(PlacingCase{"fixed place", false, true},
                                           PlacingCase{"under the finger", true, false}),
                         testsupport::CaseName{});

TEST_F(PauseSettings, ATouchOnTheBandNeverMovesTheRing) {
    open_band();
    const engine::Vec2 before = ring()->position;
    // The first point is taken 30 px inside the band's top left corner, so it follows the band if
    // its place changes.
    const engine::Rect2 r = band->get_global_rect();
    for (engine::Vec2 at :
         {r.position + engine::Vec2{30.0f, 30.0f}, engine::Vec2{960.0f, r.size.y + 40.0f}}) {
        // The finger is lifted before each comparison, so neither the press nor the release may
        // move the ring.
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step(2);
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step();
        EXPECT_EQ(ring()->position, before) << at.x << "," << at.y;
    }
}

TEST_F(PauseSettings, ScaleSliderRescalesTheRing) {
    open_band();
    // No frame is stepped afterwards: the setting and the ring's scale both have to follow within
    // this call.
    part<engine::HSlider>("JoystickScaleSlider")->set_value(0.9);
    EXPECT_DOUBLE_EQ(g->JOYSTICK_SCALE, 0.9);
    EXPECT_NEAR(ring()->scale.x, 0.9f, 1e-5f);
}

}  // namespace
}  // namespace guitest
