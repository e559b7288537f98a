// The credits scene: how it opens, what it shows, how the roll comes to rest, and how it is left.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/translations.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_button.hpp"
#include "hud/black_screen.hpp"
#include "menus/credits.hpp"
#include "scenes/credits_builder.hpp"
#include "scenes/scene_registry.hpp"
#include "state/save_container.hpp"
#include "support/laser_fixture.hpp"

namespace laser_test {
namespace {

class CreditsTest : public LaserTree {
  protected:
    CreditsTest() {
        // Opens the mixer without a sound device, so the tests also run on a machine that has
        // none.
        engine::Mixer::get().open_null(48000);
        engine::Mixer::get().reset();
        tree.add_autoload(std::make_unique<quorvel::Sounds>());
        auto& texts = engine::Translations::get();
        // Only the credits' own tables, whatever an earlier test of this program left loaded.
        texts.clear();
        // Both languages are loaded up front, so a test can switch between them by setting the
        // locale.
        for (const char* locale : {"en", "ru"})
            texts.load_po_file(locale,
                               std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/credits." + locale + ".po");
        texts.set_locale("en");
    }
    ~CreditsTest() override {
        engine::Translations::get().clear();
        engine::Translations::get().set_locale("en");
        // Opening the credits mutes the Music bus, which would otherwise carry over into the next
        // test.
        engine::Mixer::get().reset();
    }

    /// Opens the credits scene as the run does after the first victory.
    quorvel::Credits* open_credits(const CreditsLayout& layout = {}) {
        // The layout is captured by copy because the tree keeps this builder, while the reference
        // may be to a default argument that ends with the call.
        tree.register_scene(k_credits_scene, [layout] { return build_credits(layout); });
        tree.change_scene(k_credits_scene);
        // Carries out the requested change now, so current_scene below is the credits scene; if it
        // did not open, the cast yields null.
        tree.flush();
        return dynamic_cast<quorvel::Credits*>(tree.current_scene());
    }

    /// Registers a stand-in menu scene.
    void add_menu_scene() {
        tree.register_scene(k_start_scene, [] { return std::make_unique<engine::Node2D>("StartScene"); });
    }

    template <class T>
    T* part(const char* path) {
        // The pointer belongs to the current scene and must not be used after a change to another
        // one.
        return tree.current_scene()->get_node<T>(path);
    }

    /// The save as written on disk.
    nlohmann::ordered_json saved() const {
        // Binary mode keeps a sealed save intact on platforms that translate line ends.
        std::ifstream in(dir + "/save.json", std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A save may be sealed or plain text, and both end up as JSON text here.
        if (quorvel::SaveContainer::looks_sealed(bytes)) {
            quorvel::SaveContainer c(QUORVEL_SAVE_PASS);
            bytes = c.open(bytes).plain;
        }
        // With exceptions turned off, broken text gives a discarded value, which is not an object;
        // callers check for that.
        return nlohmann::ordered_json::parse(bytes, nullptr, false);
    }
};

TEST_F(CreditsTest, OpensFromBlackWithTheMusicOffAndTheSecondDialogMarkedShownAndSaved) {
    // The flag has to start false, or finding it true later would prove nothing about the opening.
    ASSERT_FALSE(g->WAS_VAN_SECOND_DIALOG_SHOWED);
    quorvel::Credits* credits = open_credits();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(g->WAS_VAN_SECOND_DIALOG_SHOWED);
    const auto file = saved();
    ASSERT_TRUE(file.is_object());
    // The default of false makes a missing key fail as well.
    EXPECT_EQ(file.value("WAS_VAN_SECOND_DIALOG_SHOWED", false), true);
    EXPECT_TRUE(engine::Mixer::get().is_bus_mute("Music"));
    auto* black = part<quorvel::BlackScreen>("BlackScreen");
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(black->is_fading());
    EXPECT_TRUE(black->is_overlay_visible());
    // step_until answers with a negative number when the condition is not met within the given
    // frames.
    ASSERT_GE(step_until([&] { return !black->is_overlay_visible(); }, 120), 0);
    EXPECT_FALSE(credits->is_closing());
}

TEST_F(CreditsTest, ShowsTheEndingTextsAndTheTeamInTheChosenLanguage) {
    struct Case {
        const char* locale;
        const char* headline;
        const char* thanks;
        const char* team;
    };
    for (const Case& c : {Case{"en", "The Van Is Beaten!", "Thank you for playing!", "The Quorvel team"},
                          Case{"ru", "Фургон повержен!", "Спасибо за игру!", "Команда Quorvel"}}) {
        SCOPED_TRACE(c.locale);
        // The locale is set before the scene is opened again, so each round looks at labels built
        // under its own language.
        engine::Translations::get().set_locale(c.locale);
        open_credits();
        EXPECT_EQ(part<engine::Label>("CreditsLayer/CreditsPanel/Headline")->get_shown_text(), c.headline);
        EXPECT_EQ(part<engine::Label>("CreditsLayer/CreditsPanel/Thanks")->get_shown_text(), c.thanks);
        EXPECT_EQ(part<engine::Label>("CreditsLayer/CreditsPanel/Name1")->get_shown_text(), c.team);
        const std::string& story = part<engine::Label>("CreditsLayer/CreditsPanel/Text")->get_shown_text();
        // A label without a translation would show its key, so the story must differ from it.
        EXPECT_NE(story, "ending_text");
        EXPECT_FALSE(story.empty());
    }
}

TEST_F(CreditsTest, EveryLineOfTheRollIsTranslatedInBothLanguages) {
    open_credits();
    auto& texts = engine::Translations::get();
    const auto en = texts.keys("en");
    const auto ru = texts.keys("ru");
    int lines = 0;
    for (const auto& child : part<engine::Control>("CreditsLayer/CreditsPanel")->get_children()) {
        // The panel may hold children that are not text; they are skipped and not counted.
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (!label) continue;
        ++lines;
        EXPECT_TRUE(en.count(label->get_text())) << label->get_text();
        EXPECT_TRUE(ru.count(label->get_text())) << label->get_text();
    }
    // Guards the loop's checks against passing on a panel with hardly any labels.
    EXPECT_GT(lines, 3);
    // Comparing the whole key sets also catches a text present in one language that no label of
    // the roll uses.
    EXPECT_EQ(en, ru);
}

TEST_F(CreditsTest, RollComesToRestWithTheThanksInTheMiddleOfTheScreen) {
    CreditsLayout fast;
    // A faster roll reaches its end in fewer frames; the wait below allows 20 seconds, or 1200
    // frames.
    fast.scroll_speed = 1500.0f;
    quorvel::Credits* credits = open_credits(fast);
    auto* panel = part<engine::Control>("CreditsLayer/CreditsPanel");
    auto* thanks = part<engine::Control>("CreditsLayer/CreditsPanel/Thanks");
    EXPECT_GE(panel->get_position().y, 1079.0f);
    step(5);
    EXPECT_LT(panel->get_position().y, 1080.0f);
    ASSERT_GE(step_until([&] { return credits->is_roll_done(); }, 60 * 20), 0);
    const engine::Rect2 r = thanks->get_global_rect();
    // Half the screen height of 1080 is 540, and it is the middle of the label that has to land
    // there, not its top.
    EXPECT_NEAR(r.position.y + r.size.y * 0.5f, 540.0f, 1.0f);
    const float rest = panel->get_position().y;
    // Another half second shows that the roll has really stopped and was not just passing the
    // middle.
    step(30);
    EXPECT_FLOAT_EQ(panel->get_position().y, rest);
}

TEST_F(CreditsTest, CloseFadesToBlackAndThenOpensTheMenuOnce) {
    add_menu_scene();
    open_credits();
    step(40);
    int changes = 0;
    // Connected after the credits opened, so their own scene change is not counted.
    tree.scene_changed.connect([&](const std::string&) { ++changes; });
    auto* button = part<engine::TextureButton>("CreditsLayer/CloseButton");
    ASSERT_NE(button, nullptr);
    button->press();
    // A second press during the fade must not ask for a second scene change.
    button->press();
    auto* black = part<quorvel::BlackScreen>("BlackScreen");
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(black->is_overlay_visible());
    step();
    // A frame after the press the credits are still current, because the fade comes before the
    // change.
    EXPECT_EQ(tree.current_scene_name(), k_credits_scene);
    ASSERT_GE(step_until([&] { return tree.current_scene_name() == k_start_scene; }, 120), 0);
    // Gives a doubled change time to arrive before the count is checked.
    step(30);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(tree.quit_requested());
}

TEST_F(CreditsTest, BackRequestLeavesTheWayTheCloseButtonDoes) {
    add_menu_scene();
    open_credits();
    step(10);
    tree.notify_all(engine::Notification::GoBackRequest);
    ASSERT_GE(step_until([&] { return tree.current_scene_name() == k_start_scene; }, 120), 0);
}

TEST_F(CreditsTest, WithoutAMenuSceneClosingLogsAndQuits) {
    // No menu scene is registered here, so the close has nowhere to go: it leaves one log line,
    // asks the tree to quit and stays on the credits.
    quorvel::Credits* credits = open_credits();
    step(10);
    credits->close();
    ASSERT_GE(step_until([&] { return tree.quit_requested(); }, 120), 0);
    EXPECT_EQ(lines_starting("Credits closed: the menu scene is not part of this build").size(), 1u);
    EXPECT_EQ(tree.current_scene_name(), k_credits_scene);
}

}  // namespace
}  // namespace laser_test
