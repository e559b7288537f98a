// The first-run training: its timeline of lines and mock-ups over the paused run, the tap that ends it, what
// it records and saves, and where its mock-ups stand.

#include <memory>
#include <string>

#include "audio/sounds.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/instructions.hpp"
#include "hud/joystick_ring.hpp"
#include "hud/training.hpp"
#include "remarks_test_support.hpp"
#include "scenes/joystick_builder.hpp"
#include "scenes/training_builder.hpp"

namespace {

using quorvel::Instructions;
using quorvel::Training;

/// A stand-in run: "Main" with the parts of its HUD the training reads, a run timer, and the training layer.
class TrainingRun : public remarkstest::RemarksTree {
  protected:
    // Builds the smallest run the training can work on, with nodes under the names Main, GUI,
    // TopBar, HealthBar, Bonuses, PauseButton and SetNewItem. The positions and layer numbers set
    // here come back as expected values in the tests below, so a change here has to be carried
    // over there.
    TrainingRun() {
        engine::Mixer::get().open_null(48000);
        engine::Mixer::get().reset();
        quorvel::add_sounds_autoload(tree);
        main = tree.root()->make_child<engine::Node2D>("Main");
        auto* gui = main->make_child<engine::CanvasLayer>("GUI");
        // The health bar sits in a row that has not been arranged yet, as before the run's first frame.
        auto* top_bar = gui->make_child<engine::HBoxContainer>("TopBar");
        // With no gap between children, the health bar's left edge works out as the row's 640 plus
        // the spacer's 20, which is 660. The mock-up test counts on that sum.
        top_bar->separation = 0.0f;
        top_bar->set_rect({{640.0f, 30.0f}, {600.0f, 80.0f}});
        top_bar->make_child<engine::Control>("Spacer")->rect_min_size = {20.0f, 0.0f};
        health_bar = top_bar->make_child<engine::Control>("HealthBar");
        health_bar->rect_min_size = {520.0f, 56.0f};
        joystick = gui->add(build_joystick());
        // Layer 2 is the joystick's own layer, to which the training must return it once the fade
        // is over.
        joystick->layer = 2;
        ring = joystick->get_ring();
        ring->position = {1500.0f, 760.0f};
        auto* bonuses = gui->make_child<engine::CanvasLayer>("Bonuses");
        bonus_box = bonuses->make_child<engine::Control>("BonusBox");
        bonus_box->set_rect({{57.0f, 734.0f}, {240.0f, 324.0f}});
        pause_button = gui->make_child<engine::TouchScreenButton>("PauseButton");
        pause_button->position = {25.0f, 25.0f};
        run_timer = main->make_child<engine::Timer>("SetNewItem");
        // Half a second is short enough that a timer left running under the training would be
        // noticed long before the last line.
        run_timer->wait_time = 0.5;
        layer = main->make_child<engine::CanvasLayer>("TrainingLayer");
        layer->layer = 5;
        // The mock-up's ring has to come out at this same scale.
        g->JOYSTICK_SCALE = 0.8;
    }
    // The mixer is one object for the whole process, so it is reset again to keep this test's
    // sounds out of the next one.
    ~TrainingRun() override { engine::Mixer::get().reset(); }

    /// Adds the training the way the run does on the first run: into its layer, with the tree paused.
    Training* start(const TrainingLayout& layout = {}) {
        auto node = build_training(layout);
        // The raw pointer is taken before the move, because ownership passes to the layer on the
        // next line and the local pointer is empty afterwards.
        training = dynamic_cast<Training*>(node.get());
        layer->add_child(std::move(node));
        tree.set_paused(true);
        // Started after the pause, so the timer has its full 0.5 s left for as long as the
        // training holds the run.
        run_timer->start();
        return training;
    }
    // Looks the text up through the training node, so it may be called only while the training is
    // alive.
    Instructions* line() const { return training->get_node<Instructions>("Instructions"); }
    // Asks the layer instead of the training pointer, which dangles once the node has been freed.
    bool training_alive() const { return layer->get_child_count() > 0; }
    /// Steps until every line has been shown (at most a minute), keeping the tree paused meanwhile.
    void run_through_lines() {
        for (int i = 0; i < 3600 && training->instruction_num < Training::k_steps; ++i) {
            step();
            // A fatal assertion leaves just the function it stands in, and that function must
            // return void, which is why the loop lives in a void helper.
            ASSERT_TRUE(tree.is_paused());
        }
        // The loop also ends when its 3600 steps run out, and this check tells that case from a
        // finished timeline.
        ASSERT_EQ(training->instruction_num, Training::k_steps);
    }

    engine::Node2D* main = nullptr;
    engine::Control* health_bar = nullptr;
    quorvel::JoystickVisibility* joystick = nullptr;
    quorvel::JoystickRing* ring = nullptr;
    engine::Control* bonus_box = nullptr;
    engine::TouchScreenButton* pause_button = nullptr;
    engine::Timer* run_timer = nullptr;
    engine::CanvasLayer* layer = nullptr;
    // Not owned. It is set by start() and points to freed memory once the training has ended, so
    // tests check training_alive() before relying on it.
    Training* training = nullptr;
};

// Follows one training from start to end: nothing is recorded, saved or resumed at the tap itself,
// and all of it happens together when the fade is over.
TEST_F(TrainingRun, HoldsThePausedRunUntilATapFadesItOut) {
    start();
    ASSERT_NE(training, nullptr);
    run_through_lines();
    EXPECT_NEAR(run_timer->time_left(), 0.5, 1e-9) << "the run's timers stand still under the training";
    EXPECT_FALSE(g->WAS_TRAINING_SHOWED);
    EXPECT_FALSE(g->FIRST_GAME_PLAYED);

    tap({960.0f, 540.0f});
    EXPECT_TRUE(training->is_fading_out());
    EXPECT_EQ(joystick->layer, 10) << "the real joystick is drawn over the fading training";
    // The mock-up joystick goes as the real one comes forward, so the two are not drawn on top of
    // each other during the fade.
    EXPECT_FALSE(training->get_node<engine::CanvasItem>("Joystick")->is_visible());
    // This wait and the 0.2 s one further down bracket the end of the fade: still running after
    // 0.9 s, finished after 1.1 s.
    run_for(0.9);
    EXPECT_TRUE(tree.is_paused()) << "the run resumes only when the fade is over";
    EXPECT_TRUE(training_alive());
    EXPECT_FALSE(g->WAS_TRAINING_SHOWED);

    run_for(0.2);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_FALSE(training_alive());
    EXPECT_TRUE(g->WAS_TRAINING_SHOWED);
    EXPECT_TRUE(g->FIRST_GAME_PLAYED);
    EXPECT_EQ(joystick->layer, 2) << "the joystick goes back to its own layer";
    EXPECT_EQ(quorvel::SOUNDS().curr_music, "Main2");
    // The flags on g show just what is in memory, so the state is loaded again to show that they
    // were written to the save as well.
    auto saved = reload_save();
    EXPECT_TRUE(saved->WAS_TRAINING_SHOWED);
    EXPECT_TRUE(saved->FIRST_GAME_PLAYED);
    saved.reset();
    // A single step is enough, since the timer stood at exactly 0.5 until the pause was lifted.
    step();
    EXPECT_LT(run_timer->time_left(), 0.5) << "the run moves again";
}

TEST_F(TrainingRun, TapsBeforeTheLastLineIsRevealedDoNothing) {
    start();
    for (int i = 0; i < 3600 && training->instruction_num < Training::k_steps; ++i) {
        // Every twentieth pass presses and releases in two steps of their own, so taps fall at
        // many points of the timeline: before a line, during its reveal and during a mock-up's
        // fade.
        if (i % 20 == 0) {
            tree.push_input(
                std::make_unique<engine::InputEventScreenTouch>(0, true, engine::Vec2{960.0f, 540.0f}));
            step();
            tree.push_input(
                std::make_unique<engine::InputEventScreenTouch>(0, false, engine::Vec2{960.0f, 540.0f}));
        }
        step();
        // Checked after each pass and not just at the end, so a tap that started a fade is
        // reported with the step at which it did.
        ASSERT_FALSE(training->is_fading_out()) << "at step " << training->instruction_num;
        ASSERT_FLOAT_EQ(training->modulate.a, 1.0f);
        ASSERT_EQ(joystick->layer, 2);
    }
    EXPECT_EQ(training->instruction_num, Training::k_steps);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_TRUE(training_alive());
}

// Without a touch screen the last line is passed with a key: Enter, Space or the gamepad's A, never before
// the last line, and never with a key that steers.
TEST_F(TrainingRun, AcceptKeysEndItAsATapDoesAndOtherKeysDoNot) {
    const struct {
        const char* key;
        bool ends;
    } cases[] = {{"Return", true}, {"Space", true},   {"Pad A", true}, {"Keypad Enter", true},
                 {"Right", false}, {"Escape", false}, {"Pad B", false}};
    for (const auto& c : cases) {
        start();
        // The release is sent too, so that no key is still held down when the next case begins.
        auto press = [&] {
            tree.push_input(std::make_unique<engine::InputEventKey>(c.key, true));
            step();
            tree.push_input(std::make_unique<engine::InputEventKey>(c.key, false));
            step();
        };
        // No line has been shown yet at this point, so even the accepting keys must leave the
        // training alone.
        press();
        EXPECT_FALSE(training->is_fading_out()) << c.key << " before the last line";
        run_through_lines();
        press();
        EXPECT_EQ(training->is_fading_out(), c.ends) << c.key;
        // Neither kind of case has finished here: accepted keys have just begun the fade and the
        // others did nothing. The node is therefore removed and the pause lifted by hand, and the
        // step lets the deferred deletion happen before the next start().
        layer->get_child(0)->queue_free();
        tree.set_paused(false);
        step();
    }
}

TEST_F(TrainingRun, TheTapRaisesTheRealJoystickAboveTheTraining) {
    struct Case {
        int training_layer;
        int raised;
    };
    // The raised layer is the larger of 10 and one above the training's own: 5 and 9 both give 10,
    // while 20 gives 21.
    for (const Case c : {Case{5, 10}, Case{9, 10}, Case{20, 21}}) {
        layer->layer = c.training_layer;
        start();
        run_through_lines();
        tap({960.0f, 540.0f});
        EXPECT_EQ(joystick->layer, c.raised) << "training on layer " << c.training_layer;
        // Waits past the end of the fade, so the joystick is back on layer 2 before the next case
        // raises it again.
        run_for(1.1);
        ASSERT_FALSE(training_alive());
        EXPECT_EQ(joystick->layer, 2);
    }
}

// At the second tap the joystick already stands on its raised layer. Remembering the layer anew at
// that moment would bring it back to 10 instead of 2.
TEST_F(TrainingRun, ASecondTapDuringTheFadeKeepsTheJoysticksOwnLayer) {
    start();
    run_through_lines();
    tap({200.0f, 900.0f});
    // 0.3 s falls inside the fade of about one second, and the 1.0 s after the second tap carries
    // the clock past its end.
    run_for(0.3);
    tap({1700.0f, 200.0f});
    run_for(1.0);
    EXPECT_FALSE(training_alive());
    EXPECT_EQ(joystick->layer, 2);
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(TrainingRun, LinesAndMockupsComeInTheirOrder) {
    start();
    Instructions* text = line();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->lines.size(), 8u);
    for (size_t i = 0; i < text->lines.size(); ++i)
        EXPECT_EQ(text->lines[i], engine::tr(Instructions::k_line_keys[i]));

    // Line 0 comes 2 s after the start.
    run_for(1.95);
    EXPECT_FALSE(text->is_visible());
    run_for(0.1);
    EXPECT_TRUE(text->is_visible());
    EXPECT_EQ(text->get_text(), text->lines[0]);

    const char* mockups[] = {"Joystick", "HP", "Bonuses", "PauseButton"};
    for (const char* name : mockups) EXPECT_FALSE(training->get_node<engine::CanvasItem>(name)->is_visible());
    int seen_mockups = 0;
    int last_step = -1;
    for (int i = 0; i < 3600 && training->instruction_num < Training::k_steps; ++i) {
        step();
        const int s = training->instruction_num;
        // Steps 3 to 6 are the ones introduced by a mock-up, which is why four of them are counted
        // at the end.
        if (s >= 3 && s <= 6) {
            auto* mockup = training->mockup_for_step(s);
            // The mock-up stays visible for many frames of its step, and last_step limits the
            // checks to the first of them, when the fade has barely begun.
            if (mockup->is_visible() && s != last_step) {
                // Its mock-up fades in first, with the text cleared; its line follows once the fade is over.
                EXPECT_EQ(text->get_text(), "") << "step " << s;
                EXPECT_LT(mockup->modulate.a, 0.2f) << "step " << s;
                // Just longer than the fade, so the mock-up is fully opaque and its line has
                // replaced the empty text.
                run_for(1.05);
                EXPECT_FLOAT_EQ(mockup->modulate.a, 1.0f) << "step " << s;
                EXPECT_EQ(text->get_text(), text->lines[static_cast<size_t>(s)]) << "step " << s;
                ++seen_mockups;
                last_step = s;
            }
        }
    }
    // Without this count the test would pass even if no mock-up ever appeared and the checks in
    // the loop never ran.
    EXPECT_EQ(seen_mockups, 4);
    for (const char* name : mockups)
        EXPECT_TRUE(training->get_node<engine::CanvasItem>(name)->is_visible()) << name;
    EXPECT_EQ(text->get_text(), text->lines[7]);
    EXPECT_FLOAT_EQ(text->get_position().y, 200.0f) << "the last line moves up";
    auto* dimmer = training->get_node<engine::CanvasItem>("Dimmer");
    EXPECT_TRUE(dimmer->is_visible());
    // Gives the dimmer time to finish its own fade, which stops at 0.8 so that the run stays
    // faintly visible beneath.
    run_for(1.0);
    EXPECT_NEAR(dimmer->modulate.a, 0.8f, 1e-4);
}

TEST_F(TrainingRun, MockupsStandOverTheRealElements) {
    // Moved away from the fixture's place before the start, so the mock-up can match only by
    // reading the real button.
    pause_button->position = {1783.0f, 25.0f};
    start();
    step();
    // The items hang under different parents, so corners are compared after the whole transform
    // including the canvas, not as local positions.
    auto frame_corner = [](const engine::CanvasItem* item) {
        return item->get_global_transform_with_canvas().origin;
    };
    const engine::Vec2 ring_at = frame_corner(training->get_node<engine::CanvasItem>("Joystick"));
    EXPECT_NEAR(ring_at.x, 1500.0f, 0.01f);
    EXPECT_NEAR(ring_at.y, 760.0f, 0.01f);
    EXPECT_FLOAT_EQ(training->get_node<engine::Node2D>("Joystick/JoystickRing")->scale.x, 0.8f);
    struct Case {
        const char* mockup;
        engine::Vec2 corner;
    };
    // Each corner is the real element's corner less the mock-up's margin: 24 on both axes for two
    // of them, 64 and 44 for HP. HP thus starts at 596 and -14, slightly above the top of the
    // screen.
    const Case cases[] = {
        {"Bonuses", {57.0f - 24.0f, 734.0f - 24.0f}},
        {"PauseButton", {1783.0f - 24.0f, 25.0f - 24.0f}},
        {"HP", {660.0f - 64.0f, 30.0f - 44.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 at = frame_corner(training->get_node<engine::CanvasItem>(c.mockup));
        EXPECT_NEAR(at.x, c.corner.x, 0.01f) << c.mockup;
        EXPECT_NEAR(at.y, c.corner.y, 0.01f) << c.mockup;
    }
}

// The real elements are in the tree here as well, yet in test mode the mock-ups must keep the
// places the layout gives them.
TEST_F(TrainingRun, TestModeKeepsTheLayoutPositions) {
    TrainingLayout layout;
    layout.test_mode = true;
    start(layout);
    step();
    EXPECT_EQ(training->get_node<engine::Node2D>("Joystick")->position, layout.joystick_position);
    EXPECT_EQ(training->get_node<engine::Control>("Bonuses")->get_position(), layout.bonuses_position);
    EXPECT_EQ(training->get_node<engine::Control>("PauseButton")->get_position(), layout.pause_position);
    EXPECT_EQ(training->get_node<engine::Control>("HP")->get_position(), layout.hp_position);
}

TEST_F(TrainingRun, ALineRevealsAtThirtyCharactersASecond) {
    start();
    Instructions* text = line();
    // Replaced before the first line appears at 2 s, so the timeline takes its length from the new
    // text: 60 characters at 30 a second make 2 s.
    text->lines[0] = std::string(60, 'a');
    text->lines[1] = "Три слова тут";  // 13 letters: a Cyrillic letter is one character, not two bytes
    EXPECT_DOUBLE_EQ(Instructions::reveal_time(text->lines[0]), 2.0);
    // The two spaces count as characters too. Counting UTF-8 bytes would give 24 and a reveal of
    // 0.8 s.
    EXPECT_DOUBLE_EQ(Instructions::reveal_time(text->lines[1]), 13.0 / 30.0);
    run_for(2.0);
    ASSERT_TRUE(text->is_visible());
    EXPECT_LT(text->get_percent_visible(), 0.05f);
    // Now about 1.9 s into a reveal of 2 s, so the line is nearly complete but the step number
    // must not have moved yet.
    run_for(1.9);
    EXPECT_LT(text->get_percent_visible(), 1.0f);
    EXPECT_EQ(training->instruction_num, 0);
    // Carries the clock just past the 2 s mark, where the line is complete and the step number
    // goes up with it.
    run_for(0.15);
    EXPECT_FLOAT_EQ(text->get_percent_visible(), 1.0f);
    EXPECT_EQ(training->instruction_num, 1);
}

}  // namespace
