// Script "press" lines: the control is found when its frame comes and tapped at its centre through the real
// touch path; anything that could not be tapped is named in one log line and nothing is tapped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/input_script.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "support/headless_test_support.hpp"

namespace {

// Runs a small menu without drawing it. Each button appends its path to `pressed` when it fires
// and the engine's log goes into `log`, so a test can tell what was tapped and what was refused.
class PressTest : public ::testing::Test {
  protected:
    // The log is captured first so that lines written while the scene is built are caught too. The
    // flush makes the scene current before a test plays its script.
    PressTest() {
        testsupport::capture_log(log);
        engine::Viewport::get().set_size({1920.0f, 1080.0f});
        tree.register_scene("Menu", [this] { return build(); });
        tree.change_scene("Menu");
        tree.flush();
    }
    // Releases the log in the destructor's body, before the members are destroyed, so nothing is
    // written into a dead `log`.
    ~PressTest() override { testsupport::release_log(); }

    // A scene with two rows of buttons and a layer that moves its button, as a menu screen would.
    std::unique_ptr<engine::Node> build() {
        auto root = std::make_unique<engine::Control>("Root");
        auto* row = root->make_child<engine::Control>("Row");
        row->set_rect({{100.0f, 100.0f}, {800.0f, 200.0f}});
        // Positions add up through the parents: the row at (100, 100) puts this button at (150,
        // 150) on the screen, and its centre at (250, 200).
        add_button(row, "Start", {{50.0f, 50.0f}, {200.0f, 100.0f}});
        // The other row has a button of the same name. The bare name is therefore ambiguous, and
        // only a path such as Row/Twin picks one.
        add_button(row, "Twin", {{300.0f, 50.0f}, {100.0f, 100.0f}});
        add_button(row, "Hidden", {{450.0f, 50.0f}, {100.0f, 100.0f}})->hide();
        add_button(row, "Disabled", {{600.0f, 50.0f}, {100.0f, 100.0f}})->disabled = true;
        auto* other = root->make_child<engine::Control>("Other");
        other->set_rect({{100.0f, 500.0f}, {800.0f, 200.0f}});
        add_button(other, "Twin", {{50.0f, 50.0f}, {100.0f, 100.0f}});
        // Its left edge lands at 100 + 2500 = 2600, past the 1920 wide screen, though the button
        // is visible and enabled.
        add_button(other, "Away", {{2500.0f, 50.0f}, {100.0f, 100.0f}});
        // A column lays its buttons out only when drawn, and these frames are never drawn.
        auto* column = root->make_child<engine::VBoxContainer>("Column");
        column->set_rect({{1200.0f, 100.0f}, {300.0f, 400.0f}});
        for (const char* name : {"First", "Second"}) {
            // Both buttons are given the same rect, so they lie on top of each other until the
            // column arranges them.
            auto* b = add_button(column, name, {{}, {300.0f, 100.0f}});
            b->rect_min_size = {300.0f, 100.0f};
        }
        auto* layer = root->make_child<engine::CanvasLayer>("Layer");
        // The layer's offset has to be counted when the tap point is worked out: the button
        // appears at (1010, 810) and its centre is (1060, 840). A tap at its place within the
        // layer, (60, 40), would miss it.
        layer->offset = {1000.0f, 800.0f};
        add_button(layer, "Layered", {{10.0f, 10.0f}, {100.0f, 60.0f}});
        // A touch button, as the run's pause button is: pressed on its touch area's middle.
        auto* pause = root->make_child<engine::TouchScreenButton>("Pause");
        pause->position = {1700.0f, 100.0f};
        // No texture is set, so the shape alone gives this button an area to touch. As it is not
        // centred, the middle of that area has to be worked out from the shape and cannot be taken
        // from `position`.
        pause->use_shape = true;
        pause->shape_centered = false;
        pause->shape = engine::Shape2D::rectangle({40.0f, 40.0f});
        pause->pressed.connect([this, pause] { pressed.push_back(pause->get_path()); });
        return root;
    }

    // Connects the recorder before returning, so callers can still hide or disable the button and
    // a wrongly delivered tap would show up in `pressed`. The parent owns the button.
    engine::BaseButton* add_button(engine::Node* parent, const std::string& name, engine::Rect2 rect) {
        auto* b = parent->make_child<engine::BaseButton>(name);
        b->set_rect(rect);
        b->pressed.connect([this, b] { pressed.push_back(b->get_path()); });
        return b;
    }

    // Plays a script for a few frames.
    void play(const std::string& text) {
        std::string error;
        auto script = engine::InputScript::parse(text, error);
        ASSERT_TRUE(script) << error;
        // Six frames leave room for a press on frame 1 and its release on frame 2. The script is
        // fed before the tree runs its frame, so the input is handled in the frame that the line
        // names.
        for (std::int64_t frame = 1; frame <= 6; ++frame) {
            script->feed(tree, frame);
            tree.frame(1.0 / 60.0, 1);
        }
        // A release still waiting to be sent would leave the script unfinished.
        EXPECT_TRUE(script->finished());
    }

    // Returns all matching lines rather than a yes or no, since tests check that a refusal is
    // logged exactly once.
    std::vector<std::string> lines_with(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) found.push_back(l);
        return found;
    }

    engine::SceneTree tree;
    std::vector<std::string> log;
    // Node paths in the order the buttons fired.
    std::vector<std::string> pressed;
};

// The name is kept as written, with or without slashes; looking it up is left until its frame
// comes, so parsing needs no scene.
TEST(PressScript, ParsesTheNameAndRejectsAMissingOrSplitOne) {
    std::string error;
    auto script =
        engine::InputScript::parse("4 press StartButton\n5 press MainMenu/Buttons/StartButton\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->entries().size(), 2u);
    EXPECT_EQ(script->entries()[0].press, "StartButton");
    EXPECT_EQ(script->entries()[1].press, "MainMenu/Buttons/StartButton");
    // A press entry carries a name and no ready-made event, because the tap point is not known
    // until the control is found.
    EXPECT_EQ(script->entries()[0].event, nullptr);
    // A name must be there and must be one word. Either mistake has to fail the whole parse with a
    // message that shows the expected form.
    for (const char* bad : {"4 press", "4 press Two Words"}) {
        EXPECT_FALSE(engine::InputScript::parse(bad, error)) << bad;
        EXPECT_NE(error.find("FRAME press NAME"), std::string::npos) << error;
    }
}

// Paths in the script start below the scene's root, so Row/Twin means /root/Root/Row/Twin. The
// cases cover a unique name, two paths to a shared name, a button on an offset layer and a touch
// button.
TEST_F(PressTest, TapsTheOneVisibleControlOfANameOrAtAPath) {
    struct Case {
        const char* line;
        const char* fired;
    };
    for (Case c :
         {Case{"1 press Start", "/root/Root/Row/Start"}, Case{"1 press Row/Twin", "/root/Root/Row/Twin"},
          Case{"1 press Other/Twin", "/root/Root/Other/Twin"},
          Case{"1 press Layered", "/root/Root/Layer/Layered"}, Case{"1 press Pause", "/root/Root/Pause"}}) {
        pressed.clear();
        play(c.line);
        // Comparing the whole list also rules out a second firing and a tap that reached another
        // button.
        EXPECT_EQ(pressed, std::vector<std::string>{c.fired}) << c.line;
    }
    // The log is not cleared between the cases, so this covers all five of them.
    EXPECT_TRUE(lines_with("press ").empty());
}

TEST_F(PressTest, WhatCannotBeTappedIsLoggedOnceAndNothingIsTapped) {
    struct Case {
        const char* line;
        const char* logged;
    };
    for (Case c : {Case{"1 press Hidden", "press Hidden: not pressed, it is hidden"},
                   Case{"1 press Disabled", "press Disabled: not pressed, it is disabled"},
                   Case{"1 press Away", "press Away: not pressed, it is off the screen"},
                   Case{"1 press Nobody", "press Nobody: no control of that name"},
                   Case{"1 press Row/Nobody", "press Row/Nobody: no control at that path"},
                   Case{"1 press Twin",
                        "several visible controls have that name: /root/Root/Row/Twin "
                        "/root/Root/Other/Twin"}}) {
        // The cases share one fixture, and a line or press left from an earlier case would spoil
        // the counts below.
        log.clear();
        pressed.clear();
        play(c.line);
        EXPECT_TRUE(pressed.empty()) << c.line;
        // The script is fed for six frames, so a count of one also shows that a refused press is
        // not tried again on later frames.
        EXPECT_EQ(lines_with(c.logged).size(), 1u) << c.line;
    }
}

// Listens to the down and up signals apart, which the other tests do not see, to pin the frame of
// each half of the tap.
TEST_F(PressTest, TheReleaseComesOnTheNextFrameAtTheSamePoint) {
    auto* start = tree.current_scene()->get_node<engine::BaseButton>("Row/Start");
    std::vector<int> downs, ups;
    // The callbacks read this variable by reference and the loop below counts with it, so each
    // signal is stamped with the frame being run.
    int frame = 0;
    start->button_down.connect([&] { downs.push_back(frame); });
    start->button_up.connect([&] { ups.push_back(frame); });
    std::string error;
    auto script = engine::InputScript::parse("2 press Start\n", error);
    ASSERT_TRUE(script);
    for (frame = 1; frame <= 5; ++frame) {
        script->feed(tree, frame);
        tree.frame(1.0 / 60.0, 1);
    }
    EXPECT_EQ(downs, std::vector<int>{2});
    EXPECT_EQ(ups, std::vector<int>{3});
    // The press and the release together count as a single firing, recorded by the handler that
    // `add_button` connected.
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
