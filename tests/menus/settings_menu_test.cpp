// The settings panel, the language panel and the save reset as the main menu holds them.

#include <gtest/gtest.h>

#include "engine/ui/base_button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "menu_panels_fixture.hpp"

namespace menutest {
namespace {

// These tests drive the settings, language and reset panels through their real buttons and
// sliders, then read the save file again to see what was kept. State goes into `g` before
// open_menu(), because the panels take their first values from it. The panels hand the screen to
// one another: opening the language or reset panel hides the settings, and leaving it brings them
// back. After each showing() or tap that moves a panel, the tests run frames so that the slide
// ends before the next tap.
TEST_F(MenuPanels, InTheMenuOnlyTheJoystickButtonIsDisabledWithItsNote) {
    open_menu();
    auto* settings = part<quorvel::Settings>("Settings");
    EXPECT_TRUE(below<engine::BaseButton>(settings, "JoystickPosition")->disabled);
    auto* note = below<engine::Label>(settings, "JoystickNote");
    EXPECT_TRUE(note->is_visible());
    // The label gives back its translation key even with the English texts loaded, so the text
    // checks here compare keys, not wording.
    EXPECT_EQ(note->get_text(), "settings_unavaliable_joystick");
    for (const char* name : {"ResetSave", "ChangeLanguage"})
        EXPECT_FALSE(below<engine::BaseButton>(settings, name)->disabled) << name;
    for (const char* name : {"ResetNote", "LanguageNote"})
        EXPECT_FALSE(below<engine::Label>(settings, name)->is_visible()) << name;
}

TEST_F(MenuPanels, SlidersStartFromTheSettingsAndBackSavesAndGivesTheScreenBack) {
    // Both values are set before the menu is built, so the slider and the name label have to pick
    // them up from `g`.
    g->MUSIC_VOLUME = 40;
    g->GRAPHICS_LEVEL = 2;
    open_menu();
    auto* settings = part<quorvel::Settings>("Settings");
    EXPECT_DOUBLE_EQ(below<engine::HSlider>(settings, "MusicSlider")->get_value(), 40.0);
    EXPECT_EQ(below<engine::Label>(settings, "GraphicsName")->get_text(), "settings_graphics_lvl2");
    int main_menu_back = 0;
    settings->show_main_menu.connect([&] { ++main_menu_back; });
    settings->showing();
    step(25);
    // Moving a slider changes `g` and the label at once, while the panel is still open.
    below<engine::HSlider>(settings, "GraphicsSlider")->set_value(0);
    EXPECT_EQ(g->GRAPHICS_LEVEL, 0);
    EXPECT_EQ(below<engine::Label>(settings, "GraphicsName")->get_text(), "settings_graphics_lvl0");
    below<engine::HSlider>(settings, "MusicSlider")->set_value(65);
    tap(below<engine::Control>(settings, "Back"));
    EXPECT_FALSE(settings->is_showed);
    EXPECT_EQ(main_menu_back, 1);
    // Back is the only step that could have saved, so the file must now hold both slider values.
    auto again = reloaded();
    EXPECT_EQ(again->GRAPHICS_LEVEL, 0);
    EXPECT_DOUBLE_EQ(again->MUSIC_VOLUME, 65.0);
}

TEST_F(MenuPanels, LanguageButtonOpensTheLanguagePanelAndItsBackReturnsToTheSettings) {
    open_menu();
    auto* settings = part<quorvel::Settings>("Settings");
    auto* language = part<quorvel::LanguagePanel>("Language");
    settings->showing();
    step(25);
    tap(below<engine::Control>(settings, "ChangeLanguage"));
    step(25);
    EXPECT_TRUE(language->is_showed);
    EXPECT_FALSE(settings->is_showed) << "the language panel takes the screen";
    // A language has been chosen before: the current one cannot be chosen again.
    EXPECT_TRUE(below<engine::BaseButton>(language, "English")->disabled);
    EXPECT_FALSE(below<engine::BaseButton>(language, "Russian")->disabled);
    tap(below<engine::Control>(language, "Back"));
    step(25);
    EXPECT_FALSE(language->is_showed);
    EXPECT_TRUE(settings->is_showed);
}

TEST_F(MenuPanels, FirstStartLanguagePanelCannotBeClosedAndComesAlmostAtOnce) {
    // The fixture marks the language as already chosen; clearing the mark brings the first-start
    // form of the panel.
    g->WAS_LANGUAGE_SELECTED = false;
    g->LANGUAGE = "ru";
    open_menu();
    auto* language = part<quorvel::LanguagePanel>("Language");
    EXPECT_FALSE(below<engine::Control>(language, "Back")->is_visible());
    // Russian is the current language, yet it stays available: on a first start the player may
    // confirm it.
    for (const char* name : {"English", "Russian"})
        EXPECT_FALSE(below<engine::BaseButton>(language, name)->disabled) << name;
    language->showing();
    // Other tests give the slide 25 frames; here two must be enough.
    step(2);
    EXPECT_NEAR(language->get_global_position().y, language->centre_position().y, 0.5f)
        << "the first choice is there within a frame or two";
    int changes = 0;
    language->change_language.connect([&] { ++changes; });
    tap(below<engine::Control>(language, "English"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g->LANGUAGE, "en");
    // The choice is saved as it is made, with no Back button to do it later.
    EXPECT_EQ(reloaded()->LANGUAGE, "en");
}

TEST_F(MenuPanels, ResetKeepsTheSettingsZeroesTheProgressSaysSoAndClosesTheGame) {
    // The values are of two kinds: volume, language, id and reduced flashing must outlive the
    // reset, while cash and the player's name must not. All differ from an empty save where that
    // matters, so the reload can tell kept from cleared.
    g->MUSIC_VOLUME = 40;
    g->LANGUAGE = "en";
    g->UNIQ_ID = 57;
    g->CASH = 5000;
    g->PLAYER_NAME = "Ada";
    g->REDUCE_FLASHING = true;
    open_menu();
    auto* settings = part<quorvel::Settings>("Settings");
    auto* reset = part<quorvel::ResetSavePanel>("ResetSave");
    int resets = 0;
    // The signal is counted from before the tap, so the check at the end shows that the reset ran
    // once during the whole wait.
    reset->reset_all.connect([&] { ++resets; });
    settings->showing();
    step(25);
    tap(below<engine::Control>(settings, "ResetSave"));
    step(25);
    ASSERT_TRUE(reset->is_showed);
    EXPECT_FALSE(settings->is_showed);
    tap(below<engine::Control>(reset, "Yes"));
    EXPECT_TRUE(reset->is_closing());
    EXPECT_EQ(below<engine::Label>(reset, "Text")->get_text(), "reset_save_panel_closing");
    EXPECT_TRUE(logged("the game closes"));
    EXPECT_FALSE(tree.quit_requested()) << "the player gets a moment to read that the game closes";
    // During the delay the old cash is still in memory; the zeroed progress is looked for in the
    // save file after the quit request.
    EXPECT_EQ(g->CASH, 5000);
    // The delay is turned into frames of 1/60 second. The two extra ones cover the fraction cut
    // off by the cast and the rounding of summed frame times: a delay of 1.5 seconds would give 90
    // + 2 frames.
    step(static_cast<int>(reset->closing_delay * 60) + 2);
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(resets, 1);
    auto again = reloaded();
    EXPECT_DOUBLE_EQ(again->MUSIC_VOLUME, 40.0);
    EXPECT_EQ(again->LANGUAGE, "en");
    EXPECT_EQ(again->UNIQ_ID, 57);
    EXPECT_EQ(again->CASH, 0);
    EXPECT_EQ(again->PLAYER_NAME, "");
    EXPECT_TRUE(again->REDUCE_FLASHING);
}

TEST_F(MenuPanels, ResetNoReturnsToTheSettingsAndKeepsEverything) {
    g->CASH = 300;
    open_menu();
    auto* settings = part<quorvel::Settings>("Settings");
    auto* reset = part<quorvel::ResetSavePanel>("ResetSave");
    // The panel is opened directly, not from the settings, and No must still lead to them.
    reset->showing();
    step(25);
    tap(below<engine::Control>(reset, "No"));
    // A little over two seconds is far more than a slide takes, so a quit request that came late
    // would have time to show up.
    step(130);
    EXPECT_FALSE(reset->is_showed);
    EXPECT_TRUE(settings->is_showed);
    EXPECT_FALSE(tree.quit_requested());
    EXPECT_EQ(g->CASH, 300);
}

}  // namespace
}  // namespace menutest
