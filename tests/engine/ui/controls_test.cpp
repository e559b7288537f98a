// Interface input: taps hit the topmost control inside its rectangle, disabled controls get nothing,
// a second finger never steals a held button, scroll areas take over drags, fields filter what is typed.

#include <string>
#include <vector>

#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// Drives interface controls in a headless tree with simulated fingers and keys, then checks what
// their signals reported. The fixture puts one canvas layer under the tree's root, and button()
// hangs buttons beneath it whose presses append their names to a shared list, so a test sees both
// which button fired and in what order. Tests send raw touches and drags, then step the tree
// before looking at the outcome; tap() stands for a whole press and release. Controls that report
// something other than a press get their own handlers, which collect values into vectors local to
// the test.
class Controls : public HeadlessTree {
  protected:
    void SetUp() override {
        HeadlessTree::SetUp();
        // The tree owns the layer; ui is only a borrowed pointer, valid while the tree keeps the
        // node.
        ui = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Ui")));
    }
    // Without a parent the button goes straight under ui. The handler captures the name by value
    // because it runs long after this call has returned. The returned pointer is borrowed from the
    // tree.
    Button* button(const std::string& name, Rect2 r, Node* parent = nullptr) {
        auto* b = (parent ? parent : ui)->make_child<Button>(name);
        b->set_rect(r);
        b->pressed.connect([this, name]() { fired.push_back(name); });
        return b;
    }
    CanvasLayer* ui = nullptr;
    // Names in the order the buttons fired; tests with several phases clear it so that earlier
    // presses do not count again.
    std::vector<std::string> fired;
};

struct TapCase {
    const char* name;
    Vec2 at;
    bool fires;
};

// Controls already derives from a test class, so only the parameter interface is mixed in;
// TestWithParam would bring in a second test base.
class ButtonTaps : public Controls, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ButtonTaps, FireOnlyInsideTheRectangle) {
    button("B", {100, 100, 200, 80});
    tap(GetParam().at);
    // Comparing the count, not just emptiness, also catches a tap that fires twice.
    EXPECT_EQ(fired.size(), GetParam().fires ? 1u : 0u) << GetParam().name;
}

// The rectangle spans x 100 to 300 and y 100 to 180. Its left and top edges belong to it and its
// right edge does not: (100, 100) fires, while x 300 and y 99 miss.
INSTANTIATE_TEST_SUITE_P(Points, ButtonTaps,
                         ::testing::Values(TapCase{"middle", {200, 140}, true},
                                           TapCase{"top-left corner", {100, 100}, true},
                                           TapCase{"just past the right edge", {300, 140}, false},
                                           TapCase{"above", {200, 99}, false},
                                           TapCase{"far away", {900, 900}, false}),
                         testsupport::CaseName{});

// A container lays its children out when drawn; a tap before any drawing (a headless frame, or the first
// frame) still lands where the layout puts them, and a row shown later is hit where it now sits.
TEST_F(Controls, TapsHitContainerChildrenBeforeAnyDrawing) {
    auto* column = ui->make_child<VBoxContainer>("Column");
    column->set_rect({100, 100, 200, 300});
    // Both buttons start with the same rectangle, so without a layout "Below", added later and so
    // on top, would take the second tap too.
    auto* top = button("Top", {0, 0, 200, 60}, column);
    auto* below = button("Below", {0, 0, 200, 60}, column);
    // With a minimum height of 60, whichever row comes first covers y 100 to 160, which holds the
    // taps at y 130.
    for (Control* row : {static_cast<Control*>(top), static_cast<Control*>(below)})
        row->rect_min_size = {200, 60};
    top->hide();
    tap({200, 130});  // "Below" is the first row while "Top" is hidden
    top->show();
    tap({200, 130});  // now "Top" is back in the first row
    EXPECT_EQ(fired, (std::vector<std::string>{"Below", "Top"}));
}

TEST_F(Controls, ReleaseOutsideCancelsAndDisabledGetsNothing) {
    Button* b = button("B", {0, 0, 100, 100});
    int downs = 0;
    b->button_down.connect([&]() { ++downs; });
    touch(0, true, {50, 50});
    step();
    EXPECT_TRUE(b->is_pressed());
    drag(0, {400, 400});
    touch(0, false, {400, 400});
    step();
    EXPECT_TRUE(fired.empty()) << "a finger that slid off does not fire";

    b->disabled = true;
    tap({50, 50});
    EXPECT_TRUE(fired.empty());
    // The count still stands at the one press made before disabling, so the disabled button did
    // not even begin a press.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(b->get_draw_mode(), BaseButton::DrawMode::Disabled);
}

// The press belongs to the finger that began it. Finger 1 comes down and lifts inside the same
// button, yet only the release of finger 0 completes the press.
TEST_F(Controls, SecondFingerDoesNotStealAHeldButton) {
    Button* b = button("B", {0, 0, 100, 100});
    touch(0, true, {20, 20});
    step();
    touch(1, true, {60, 60});
    step();
    touch(1, false, {60, 60});
    step();
    EXPECT_TRUE(fired.empty()) << "the second finger's release is not the holder's";
    EXPECT_TRUE(b->is_pressed());
    touch(0, false, {20, 20});
    step();
    EXPECT_EQ(fired, (std::vector<std::string>{"B"}));
}

TEST_F(Controls, TopmostControlWinsAndIgnoredOnesLetTouchesThrough) {
    // (100, 100) lies in both buttons and goes to "Over", which was added later; (10, 10) lies
    // only in "Under". The label covers both points and was added last, so it would swallow both
    // taps if it took touches.
    button("Under", {0, 0, 200, 200});
    button("Over", {50, 50, 100, 100});
    auto* cover = ui->make_child<Label>("Caption");  // labels ignore touches
    cover->set_rect({0, 0, 200, 200});
    cover->set_text("caption");
    tap({100, 100});
    tap({10, 10});
    EXPECT_EQ(fired, (std::vector<std::string>{"Over", "Under"}));

    auto* top = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Top")));
    top->layer = 5;
    auto* blocker = top->make_child<Panel>("Blocker");
    blocker->set_rect({0, 0, 60, 60});
    fired.clear();
    tap({10, 10});
    EXPECT_TRUE(fired.empty()) << "a panel on a higher layer stops the touch";
    // Hiding the layer is enough to take its panel out of hit testing, though the panel's own
    // visibility is untouched.
    top->visible = false;
    tap({10, 10});
    EXPECT_EQ(fired, (std::vector<std::string>{"Under"}));
}

TEST_F(Controls, UnusedTouchesReachUnhandledInput) {
    struct Catcher : Node {
        int touches = 0;
        // The node has to opt in before unhandled events are handed to it.
        Catcher() : Node("Catcher") { set_process_unhandled_input(true); }
        void unhandled_input(const InputEvent& e) override { touches += e.kind == InputKind::ScreenTouch; }
    };
    auto* catcher = static_cast<Catcher*>(tree.root()->add_child(std::make_unique<Catcher>()));
    button("B", {0, 0, 100, 100});
    tap({50, 50});
    EXPECT_EQ(catcher->touches, 0);
    tap({500, 500});
    // One tap counts twice, because its press and its release are separate touch events. The zero
    // above therefore means the button used up both halves.
    EXPECT_EQ(catcher->touches, 2);
}

TEST_F(Controls, PausedTreeOnlyServesControlsThatRunWhilePaused) {
    auto* frozen = ui->make_child<Control>("Frozen");
    auto* live = ui->make_child<Control>("Live");
    // Only the parent's pause mode is set; "Running" takes it over from "Live" and sets nothing
    // itself.
    live->set_pause_mode(PauseMode::Process);
    button("Stopped", {0, 0, 100, 100}, frozen);
    button("Running", {200, 0, 100, 100}, live);
    tree.set_paused(true);
    tap({50, 50});
    tap({250, 50});
    EXPECT_EQ(fired, (std::vector<std::string>{"Running"}));
}

TEST_F(Controls, ToggleAndCheckButtons) {
    auto* check = ui->make_child<CheckButton>("Check");
    check->set_rect({0, 0, 300, 60});
    std::vector<bool> states;
    check->toggled.connect([&](bool on) { states.push_back(on); });
    tap({150, 30});
    tap({150, 30});
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    check->set_pressed_no_signal(true);
    EXPECT_TRUE(check->is_pressed());
    // Still the two entries from the taps: the silent setter changed the state without emitting
    // toggled.
    EXPECT_EQ(states.size(), 2u);
}

TEST_F(Controls, SliderFollowsTheFinger) {
    auto* slider = ui->make_child<HSlider>("S");
    slider->set_rect({100, 0, 520, 50});  // grabber radius 22: the track runs from x 122 to 598
    std::vector<double> seen;
    slider->value_changed.connect([&](double v) { seen.push_back(v); });
    // The press alone already moves the value: a quarter of the 476-unit track is x 241, which
    // gives 25.
    touch(0, true, {122 + 476 * 0.25f, 25});
    step();
    drag(0, {122 + 476 * 0.75f, 25});
    step();
    // Far past the end of the track, the value clamps to 100. The release at the same place adds
    // no further entry.
    drag(0, {2000, 25});
    touch(0, false, {2000, 25});
    step();
    EXPECT_EQ(seen, (std::vector<double>{25.0, 75.0, 100.0}));
    slider->editable = false;
    // x 122 is the start of the track, so an editable slider would drop to 0 here.
    tap({122, 25});
    EXPECT_EQ(slider->get_value(), 100.0);
}

TEST_F(Controls, LineEditTakesFocusFiltersAndLimits) {
    auto* field = ui->make_child<LineEdit>("Name");
    field->set_rect({0, 0, 400, 60});
    field->max_length = 8;
    std::vector<std::string> changes, entered;
    field->text_changed.connect([&](std::string t) { changes.push_back(t); });
    field->text_entered.connect([&](std::string t) { entered.push_back(t); });
    tap({10, 10});
    ASSERT_TRUE(field->has_focus());
    Gui& gui = Gui::get(tree);
    // The limit counts characters, not bytes. This call leaves three Cyrillic letters of two bytes
    // each, the next leaves "n" once DEL and the two-byte control character U+0085 are dropped,
    // and the last has room for only four more, "Petr".
    gui.text_input("Ива\x01\n\t");
    gui.text_input("n\x7f\xc2\x85");
    gui.text_input("Petrovich");
    EXPECT_EQ(field->get_text(), "ИваnPetr") << "control characters dropped, cut to eight characters";
    // One change per text_input call, not one per character.
    EXPECT_EQ(changes.size(), 3u);
    tree.push_input(std::make_unique<InputEventKey>("Backspace", true));
    tree.push_input(std::make_unique<InputEventKey>("Return", true));
    step();
    EXPECT_EQ(entered, (std::vector<std::string>{"ИваnPet"}));
    // Text set from code passes the same filter and limit: the escape character goes first, then
    // "badname " with its space makes up the eight.
    field->set_text(
        "bad\x1b"
        "name that is too long");
    EXPECT_EQ(field->get_text(), "badname ");

    tap({900, 900});
    EXPECT_FALSE(field->has_focus()) << "a tap elsewhere takes the focus away";
    gui.text_input("zz");
    EXPECT_EQ(field->get_text(), "badname ");
}

TEST_F(Controls, ScrollAreaTakesOverADragStartedOnAButton) {
    auto* scroll = ui->make_child<ScrollContainer>("Scroll");
    scroll->set_rect({0, 0, 300, 200});
    auto* column = scroll->make_child<VBoxContainer>("Column");
    for (int i = 0; i < 10; ++i) {
        Button* b = button("Row" + std::to_string(i), {0, 0, 0, 0}, column);
        b->rect_min_size = {280, 60};
    }
    // The scroll range is read before any touch or frame, so the layout is run by hand. Ten rows
    // of at least 60 make 600 or more in an area 200 high, leaving at least 400 to scroll.
    column->arrange();
    scroll->arrange();
    column->arrange();
    EXPECT_GT(scroll->get_max_scroll().y, 300.0f);

    touch(0, true, {100, 100});
    step();
    // The finger travels from y 100 to 15, and the expected offset is the full 85, including the
    // stretch moved before the scroll area took over.
    for (float y = 95; y >= 15; y -= 10) {
        drag(0, {100, y});
        step();
    }
    EXPECT_NEAR(scroll->get_v_scroll(), 85.0f, 1.0f) << "the content follows the finger";
    touch(0, false, {100, 15});
    step();
    EXPECT_TRUE(fired.empty()) << "the row under the finger did not fire";
    float before = scroll->get_v_scroll();
    step(30);
    EXPECT_GT(scroll->get_v_scroll(), before) << "the content glides on after the finger lifts";

    scroll->set_v_scroll(0);
    step();
    column->arrange();
    // Back at the top, y 100 is past the first row's height of 60 and falls in the second.
    tap({100, 100});
    EXPECT_EQ(fired, (std::vector<std::string>{"Row1"})) << "a still tap still presses the row";
}

TEST_F(Controls, ItemListSelectsAndActivates) {
    auto* list = ui->make_child<ItemList>("List");
    list->set_position({0, 0});
    for (const char* n : {"one", "two", "three"}) list->add_item(n);
    std::vector<int> selected, activated;
    list->item_selected.connect([&](int i) { selected.push_back(i); });
    list->item_activated.connect([&](int i) { activated.push_back(i); });
    // The row height is measured from the list itself, so the taps do not depend on font metrics.
    // 1.5 rows down is the middle of row 1, and 2.5 the middle of row 2.
    float row = list->get_size().y / 3.0f;
    list->set_size({300, list->get_size().y});
    tap({50, row * 1.5f});
    // The second tap on a row already selected activates it and does not report the selection
    // again.
    tap({50, row * 1.5f});
    list->set_item_disabled(2, true);
    tap({50, row * 2.5f});
    EXPECT_EQ(selected, (std::vector<int>{1}));
    EXPECT_EQ(activated, (std::vector<int>{1}));
    EXPECT_EQ(list->get_selected(), 1);
}

// A drag that a scroll area takes over from a list row ends the row's touch: the next tap selects at once.
TEST_F(Controls, TheFirstTapAfterScrollingAnItemListSelects) {
    auto* scroll = ui->make_child<ScrollContainer>("Scroll");
    scroll->set_rect({0, 0, 300, 200});
    auto* list = scroll->make_child<ItemList>("List");
    for (int i = 0; i < 12; ++i) list->add_item("row" + std::to_string(i));
    list->set_size({300, list->get_size().y});
    scroll->arrange();
    const float row = list->get_size().y / 12.0f;
    // Guards the rest of the test: without enough range the drag could not move the list by more
    // than a row.
    ASSERT_GT(scroll->get_max_scroll().y, row * 2.0f);
    std::vector<int> selected;
    list->item_selected.connect([&](int i) { selected.push_back(i); });

    touch(0, true, {100, 150});
    step();
    for (float y = 140; y >= 60; y -= 10) {
        drag(0, {100, y});
        step();
    }
    touch(0, false, {100, 60});
    // The extra steps let the glide run on before the offset is read below.
    step(60);
    ASSERT_GT(scroll->get_v_scroll(), row) << "the list scrolled";
    EXPECT_TRUE(selected.empty()) << "the stroke chose nothing";

    const float scrolled = scroll->get_v_scroll();
    tap({100, row * 0.5f});
    // Adds the scrolled offset to the finger's place to get a position in the content, then
    // truncates to a row. With rows of 20 and an offset of 90, a tap at 10 would give 100 / 20,
    // row 5.
    const int under = static_cast<int>((scrolled + row * 0.5f) / row);
    EXPECT_EQ(selected, (std::vector<int>{under})) << "one tap chooses the row under the finger";
}

TEST_F(Controls, TouchScreenButtonsTakeSeveralFingersAndPassTheTouchOn) {
    auto* world = tree.root()->make_child<Node2D>("World");
    auto* left = world->make_child<TouchScreenButton>("Left");
    // No rectangle is set, so the 100 by 100 texture gives the touch area: x 0 to 100 for "Left"
    // and, moved by its position, 300 to 400 for "Right".
    left->normal = Texture::create_filled(100, 100, {1, 1, 1});
    auto* right = world->make_child<TouchScreenButton>("Right");
    right->normal = left->normal;
    right->position = {300, 0};
    button("Behind", {0, 0, 100, 100});
    int presses = 0, releases = 0;
    for (auto* b : {left, right}) {
        b->pressed.connect([&]() { ++presses; });
        b->released.connect([&]() { ++releases; });
    }
    touch(0, true, {50, 50});
    touch(1, true, {350, 50});
    step();
    EXPECT_TRUE(left->is_pressed());
    EXPECT_TRUE(right->is_pressed());
    // Each button follows its own finger: lifting finger 1 releases "Right" and leaves "Left"
    // held.
    touch(1, false, {350, 50});
    step();
    EXPECT_FALSE(right->is_pressed());
    EXPECT_TRUE(left->is_pressed());
    touch(0, false, {50, 50});
    step();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(fired, (std::vector<std::string>{"Behind"})) << "the touch also reached the interface";
}

}  // namespace
