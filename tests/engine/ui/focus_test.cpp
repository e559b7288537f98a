// Focus without a pointer: the arrows pick the nearest control that way, Tab walks the layout in reading
// order, Enter fires a control as a tap does, scopes take the focus while open and give it back when closed,
// hidden and disabled controls are skipped, and pointer use hides the ring until the next key.

#include <string>
#include <vector>

#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/focus_layout.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "engine/ui/focus_ring.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// --- choosing by geometry ---

// A 3 x 3 keypad of 100 x 60 keys with 20 units between them, numbered in reading order.
std::vector<Rect2> keypad() {
    std::vector<Rect2> keys;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) keys.push_back({col * 120.0f, row * 80.0f, 100.0f, 60.0f});
    return keys;
}

struct DirectionCase {
    const char* what;
    std::vector<Rect2> rects;
    int from;
    FocusDirection direction;
    int expected;
};

class DirectionChoice : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionChoice, PicksTheNearestControlThatWay) {
    const auto& c = GetParam();
    EXPECT_EQ(pick_in_direction(c.rects, c.from, c.direction), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DirectionChoice,
    ::testing::Values(
        DirectionCase{"keypad centre right", keypad(), 4, FocusDirection::Right, 5},
        DirectionCase{"keypad centre left", keypad(), 4, FocusDirection::Left, 3},
        DirectionCase{"keypad centre up", keypad(), 4, FocusDirection::Up, 1},
        DirectionCase{"keypad centre down", keypad(), 4, FocusDirection::Down, 7},
        DirectionCase{"keypad right edge has nothing further right", keypad(), 5, FocusDirection::Right, -1},
        DirectionCase{"keypad top row has nothing above", keypad(), 1, FocusDirection::Up, -1},
        DirectionCase{"keypad corner down stays in its column", keypad(), 0, FocusDirection::Down, 3},
        // A wide button under two narrow ones: down from either lands on it, up from it goes to the one
        // whose band it shares most directly (the nearer centre).
        DirectionCase{"narrow to wide below",
                      {{0, 0, 100, 60}, {120, 0, 100, 60}, {0, 100, 220, 60}},
                      1,
                      FocusDirection::Down,
                      2},
        DirectionCase{"wide to narrow above",
                      {{0, 0, 100, 60}, {120, 0, 100, 60}, {0, 100, 220, 60}},
                      2,
                      FocusDirection::Up,
                      0},
        // Straight ahead beats a nearer control that is only diagonal.
        DirectionCase{"straight ahead beats near diagonal",
                      {{0, 0, 100, 60}, {140, 90, 100, 60}, {600, 0, 100, 60}},
                      0,
                      FocusDirection::Right,
                      2},
        // With nothing straight ahead, the diagonal one is still reachable.
        DirectionCase{"diagonal when nothing is straight ahead",
                      {{0, 0, 100, 60}, {140, 90, 100, 60}},
                      0,
                      FocusDirection::Right,
                      1},
        // A control level with the current one is not "below" it, even when taller.
        DirectionCase{"level neighbour is not below",
                      {{0, 0, 100, 60}, {120, -20, 100, 100}},
                      0,
                      FocusDirection::Down,
                      -1},
        DirectionCase{"out of range start", keypad(), 12, FocusDirection::Down, -1}),
    testsupport::CaseName{});

struct OrderCase {
    const char* what;
    std::vector<Rect2> rects;
    std::vector<int> expected;
};

class ReadingOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrder, RowsTopToBottomThenLeftToRight) {
    EXPECT_EQ(reading_order(GetParam().rects), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadingOrder,
    ::testing::Values(
        OrderCase{
            "keypad given in reverse",
            {{240, 160, 100, 60}, {120, 160, 100, 60}, {0, 160, 100, 60}, {240, 0, 100, 60}, {0, 0, 100, 60}},
            {4, 3, 2, 1, 0}},
        // A row whose buttons are not exactly level (an icon button a little higher) is still one row.
        OrderCase{
            "ragged row stays one row", {{300, 10, 100, 60}, {0, 0, 100, 80}, {150, 20, 100, 50}}, {1, 2, 0}},
        // A tall control beside two short ones joins the row of the short one its height reaches down to.
        OrderCase{"a tall control beside two short ones",
                  {{200, 0, 100, 200}, {0, 0, 100, 60}, {0, 140, 100, 60}},
                  {1, 2, 0}},
        OrderCase{"nothing", {}, {}}),
    testsupport::CaseName{});

// --- the navigator in a tree ---

class Focus : public HeadlessTree {
  protected:
    void SetUp() override {
        HeadlessTree::SetUp();
        ui = tree.root()->make_child<CanvasLayer>("Ui");
        screen = ui->make_child<Control>("Screen");
        screen->set_rect({0, 0, 1920, 1080});
        screen->mouse_filter = Control::MouseFilter::Ignore;
        nav = tree.root()->make_child<FocusNavigator>();
        nav->base = [this] { return static_cast<Node*>(screen); };
        nav->keys.back = {"Escape", "Pad B"};
    }
    Button* button(const std::string& name, Rect2 r, Control* parent = nullptr) {
        auto* b = (parent ? parent : screen)->make_child<Button>(name);
        b->set_rect(r);
        b->button_down.connect([this, name] { fired.push_back(name + " down"); });
        b->button_up.connect([this, name] { fired.push_back(name + " up"); });
        b->pressed.connect([this, name] { fired.push_back(name); });
        return b;
    }
    void key(const std::string& name, bool echo = false) {
        tree.push_input(std::make_unique<InputEventKey>(name, true, echo));
        step();
        tree.push_input(std::make_unique<InputEventKey>(name, false));
        step();
    }
    // The first key after start (or after a pointer) only shows the ring.
    void show_ring() {
        key("Tab");
        ASSERT_TRUE(nav->is_ring_visible());
    }
    std::string focused() const {
        Control* c = nav->focused_control();
        return c ? c->get_name() : "";
    }

    CanvasLayer* ui = nullptr;
    Control* screen = nullptr;
    FocusNavigator* nav = nullptr;
    std::vector<std::string> fired;
};

TEST_F(Focus, ArrowsFollowTheLayoutAndTabWalksReadingOrder) {
    // Added out of order on purpose: the layout, not the tree, decides.
    button("Play", {800, 400, 320, 120});
    button("Settings", {1700, 40, 100, 100});
    button("Shop", {600, 600, 200, 100});
    button("Notes", {1120, 600, 200, 100});
    button("Missions", {860, 600, 200, 100});
    step();
    EXPECT_EQ(focused(), "Settings");  // the first control in reading order
    show_ring();
    EXPECT_EQ(focused(), "Settings");
    key("Down");
    EXPECT_EQ(focused(), "Notes");
    key("Left");
    EXPECT_EQ(focused(), "Missions");
    key("Up");
    EXPECT_EQ(focused(), "Play");
    key("Pad Down");
    EXPECT_EQ(focused(), "Missions");

    std::vector<std::string> walk;
    for (int i = 0; i < 5; ++i) {
        key("Tab");
        walk.push_back(focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"Notes", "Settings", "Play", "Shop", "Missions"}));
    tree.push_input(std::make_unique<InputEventKey>("Left Shift", true));
    key("Tab");
    EXPECT_EQ(focused(), "Shop");
    tree.push_input(std::make_unique<InputEventKey>("Left Shift", false));
    step();
}

TEST_F(Focus, TabAndShiftTabWrapAroundAtBothEnds) {
    button("First", {100, 100, 200, 100});
    button("Middle", {100, 400, 200, 100});
    button("Last", {100, 700, 200, 100});
    step();
    show_ring();
    ASSERT_EQ(focused(), "First");
    tree.push_input(std::make_unique<InputEventKey>("Left Shift", true));
    key("Tab");
    EXPECT_EQ(focused(), "Last") << "Shift+Tab from the first control goes round to the last";
    key("Tab");
    EXPECT_EQ(focused(), "Middle");
    tree.push_input(std::make_unique<InputEventKey>("Left Shift", false));
    step();
    key("Tab");
    EXPECT_EQ(focused(), "Last");
    key("Tab");
    EXPECT_EQ(focused(), "First") << "Tab from the last control goes round to the first";
}

TEST_F(Focus, HiddenDisabledFadedAndIgnoredControlsAreSkipped) {
    button("A", {100, 100, 200, 80});
    button("Hidden", {100, 200, 200, 80})->hide();
    button("Disabled", {100, 300, 200, 80})->disabled = true;
    auto* faded_box = screen->make_child<Control>("FadedBox");
    faded_box->modulate.a = 0.0f;
    button("InFadedBox", {100, 400, 200, 80}, faded_box);
    button("Ignored", {100, 500, 200, 80})->mouse_filter = Control::MouseFilter::Ignore;
    auto* hidden_box = screen->make_child<Control>("HiddenBox");
    hidden_box->hide();
    button("InHiddenBox", {100, 600, 200, 80}, hidden_box);
    button("B", {100, 700, 200, 80});
    screen->make_child<Control>("Plain")->set_rect({100, 800, 200, 80});  // not a control that takes focus
    step();
    std::vector<std::string> names;
    for (const auto& t : nav->targets()) names.push_back(t.control->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    show_ring();
    key("Down");
    EXPECT_EQ(focused(), "B");
    // The focused control going away moves the focus to the first one left.
    tree.root()->find_child("B")->queue_free();
    step(2);
    EXPECT_EQ(focused(), "A");
}

TEST_F(Focus, EnterFiresTheControlAsATapDoes) {
    button("Go", {100, 100, 200, 80});
    auto* check = screen->make_child<CheckButton>("Sound");
    check->set_rect({100, 300, 300, 80});
    check->toggle_mode = true;
    std::vector<bool> toggles;
    check->toggled.connect([&](bool on) { toggles.push_back(on); });
    step();
    show_ring();
    key("Return");
    EXPECT_EQ(fired, (std::vector<std::string>{"Go down", "Go up", "Go"}));
    key("Return", true);  // a held key's repeats do not fire again
    EXPECT_EQ(fired.size(), 3u);
    key("Down");
    key("Pad A");
    EXPECT_EQ(toggles, (std::vector<bool>{true}));
    EXPECT_TRUE(check->is_pressed());
}

// A key presses only what a finger could: a control under an input blocker stays unpressed, and one whose
// caption takes the touch is still pressed.
TEST_F(Focus, EnterDoesNotReachThroughAnInputBlocker) {
    auto* go = button("Go", {100, 100, 200, 80});
    auto* caption = go->make_child<Control>("Caption");
    caption->set_rect({10, 10, 180, 60});
    step();
    show_ring();
    key("Return");
    EXPECT_EQ(fired.back(), "Go");
    fired.clear();
    auto* blocker_layer = tree.root()->make_child<CanvasLayer>("BlockerLayer");
    blocker_layer->layer = 5;
    auto* blocker = blocker_layer->make_child<Control>("InputBlocker");
    blocker->set_rect({0, 0, 1920, 1080});
    step();
    key("Return");
    EXPECT_TRUE(fired.empty());
}

TEST_F(Focus, SlidersMoveWithLeftAndRightAndListRowsAreTargets) {
    auto* slider = screen->make_child<HSlider>("Volume");
    slider->set_rect({100, 100, 400, 60});
    slider->set_value(50);
    auto* list = screen->make_child<ItemList>("Skins");
    list->set_rect({100, 300, 400, 400});
    list->add_item("Red");
    list->add_item("Locked", nullptr, false);
    list->add_item("Blue");
    std::vector<int> picked;
    list->item_selected.connect([&](int row) { picked.push_back(row); });
    step();
    show_ring();
    EXPECT_EQ(focused(), "Volume");
    key("Right");
    key("Right", true);
    EXPECT_DOUBLE_EQ(slider->get_value(), 60.0);
    key("Left");
    EXPECT_DOUBLE_EQ(slider->get_value(), 55.0);
    key("Return");  // a slider does not jump to its middle
    EXPECT_DOUBLE_EQ(slider->get_value(), 55.0);
    key("Down");
    EXPECT_EQ(focused(), "Skins");
    EXPECT_EQ(nav->focused_row(), 0);
    key("Down");  // the row that cannot be chosen is skipped
    EXPECT_EQ(nav->focused_row(), 2);
    key("Return");
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_EQ(list->get_selected(), 2);
}

TEST_F(Focus, ScopesTakeTheFocusAndGiveItBackToTheOpener) {
    button("Top", {100, 100, 200, 80});
    auto* open = button("Open", {100, 300, 200, 80});
    auto* panel_layer = tree.root()->make_child<CanvasLayer>("PanelLayer");
    auto* panel = panel_layer->make_child<Panel>("Panel");
    panel->set_rect({600, 200, 600, 600});
    panel->hide();
    auto* close = button("Close", {400, 20, 150, 80}, panel);
    button("Ok", {200, 400, 200, 80}, panel);
    close->pressed.connect([panel] { panel->hide(); });
    open->pressed.connect([panel] { panel->show(); });
    int backs = 0;
    nav->add_scope(
        panel, [](Node& p) { return static_cast<Panel&>(p).is_visible_in_tree(); },
        [&backs](Node& p) {
            ++backs;
            static_cast<Panel&>(p).hide();
        });
    step();
    show_ring();
    key("Down");
    EXPECT_EQ(focused(), "Open");
    key("Return");
    EXPECT_EQ(nav->current_region(), panel);
    EXPECT_EQ(focused(), "Close");
    // Inside the scope only its own controls are reachable.
    key("Up");
    EXPECT_EQ(focused(), "Close");
    key("Tab");
    key("Tab");
    EXPECT_EQ(focused(), "Close");
    key("Escape");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(nav->current_region(), screen);
    EXPECT_EQ(focused(), "Open");
    // Closing by its own button gives the focus back the same way.
    key("Return");
    key("Return");
    EXPECT_FALSE(panel->is_visible_in_tree());
    EXPECT_EQ(focused(), "Open");
}

TEST_F(Focus, AScopeOpenedFromAScopeReturnsStepByStep) {
    button("Menu", {100, 100, 200, 80});
    auto* outer = screen->make_child<Panel>("Outer");
    outer->set_rect({500, 100, 800, 800});
    auto* inner = screen->make_child<Panel>("Inner");
    inner->set_rect({700, 300, 400, 400});
    bool outer_open = false, inner_open = false;
    button("OuterButton", {50, 50, 200, 80}, outer);
    button("InnerButton", {50, 50, 200, 80}, inner);
    nav->add_scope(
        outer, [&](Node&) { return outer_open; }, [&](Node&) { outer_open = false; });
    nav->add_scope(
        inner, [&](Node&) { return inner_open; }, [&](Node&) { inner_open = false; });
    step();
    // A scope's controls never leak into the base region, open or not.
    ASSERT_EQ(nav->targets().size(), 1u);
    outer_open = true;
    step();
    EXPECT_EQ(focused(), "OuterButton");
    inner_open = true;
    step();
    EXPECT_EQ(focused(), "InnerButton");
    key("Escape");  // shows nothing new: back works whether or not the ring shows
    EXPECT_FALSE(inner_open);
    EXPECT_EQ(focused(), "OuterButton");
    key("Pad B");
    EXPECT_FALSE(outer_open);
    EXPECT_EQ(focused(), "Menu");
}

TEST_F(Focus, PointerUseHidesTheRingAndTheNextKeyShowsItWithoutMoving) {
    button("A", {100, 100, 200, 80});
    button("B", {100, 300, 200, 80});
    step();
    EXPECT_FALSE(nav->is_ring_visible());  // nobody used a key yet
    key("Down");
    EXPECT_TRUE(nav->is_ring_visible());
    EXPECT_EQ(focused(), "A");
    key("Down");
    EXPECT_EQ(focused(), "B");
    tree.push_input(std::make_unique<InputEventMouseMotion>(Vec2{5, 5}, Vec2{1, 1}));
    step();
    EXPECT_FALSE(nav->is_ring_visible());
    key("Up");
    EXPECT_TRUE(nav->is_ring_visible());
    EXPECT_EQ(focused(), "B");
    tap({1000, 1000});  // a touch on nothing hides it too
    EXPECT_FALSE(nav->is_ring_visible());
    key("Return");  // shows, does not fire
    EXPECT_TRUE(fired.empty());
    key("Return");
    EXPECT_EQ(fired.back(), "B");
}

// The keys stay in use over a scene change: the next scene's navigator shows its focus at once, until a
// touch says otherwise.
TEST_F(Focus, KeysInUseOutliveTheNavigatorOfTheSceneBefore) {
    button("A", {100, 100, 200, 80});
    step();
    show_ring();
    nav->queue_free();
    step();
    nav = tree.root()->make_child<FocusNavigator>("NextScenesNavigator");
    nav->base = [this] { return static_cast<Node*>(screen); };
    step();
    EXPECT_TRUE(nav->is_ring_visible());
    tap({1000, 1000});
    EXPECT_FALSE(nav->is_ring_visible());
}

class BackListener : public Node {
  public:
    explicit BackListener(std::string name) : Node(std::move(name)) {}
    int backs = 0;
    void notification(Notification what) override {
        if (what == Notification::GoBackRequest) ++backs;
    }
};

TEST_F(Focus, BackWithoutAScopeIsTheTreesBackRequest) {
    button("A", {100, 100, 200, 80});
    auto* listener = tree.root()->make_child<BackListener>("Listener");
    step();
    key("Escape");
    EXPECT_EQ(listener->backs, 1);
    int own = 0;
    nav->base_back = [&own] { ++own; };
    key("Pad B");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(listener->backs, 1);
}

TEST_F(Focus, WithoutARegionKeysPassByUntouched) {
    nav->base = nullptr;
    button("A", {100, 100, 200, 80});
    auto* listener = tree.root()->make_child<BackListener>("Listener");
    step();
    key("Return");
    key("Escape");
    EXPECT_EQ(nav->focused_control(), nullptr);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(listener->backs, 0);
}

TEST_F(Focus, ATextFieldKeepsItsKeysUntilTabOrUpOrDownLeavesIt) {
    auto* field = screen->make_child<LineEdit>("Name");
    field->set_rect({100, 100, 400, 80});
    button("Send", {100, 300, 200, 80});
    step();
    show_ring();
    EXPECT_EQ(focused(), "Name");
    key("Return");  // a tap: the field takes the text focus
    ASSERT_EQ(Gui::get(tree).focus_owner(), field);
    Gui::get(tree).text_input("Ann");
    key("Left");  // moves the caret, not the focus
    EXPECT_EQ(field->get_cursor_position(), 2);
    EXPECT_EQ(focused(), "Name");
    key("Down");
    EXPECT_EQ(Gui::get(tree).focus_owner(), nullptr);
    EXPECT_EQ(focused(), "Send");
    EXPECT_EQ(field->get_text(), "Ann");
}

TEST_F(Focus, FocusInsideAScrollAreaScrollsItIntoView) {
    auto* scroll = screen->make_child<ScrollContainer>("Scroll");
    scroll->set_rect({100, 100, 400, 300});
    auto* column = scroll->make_child<Control>("Column");
    column->rect_min_size = {400, 1200};
    for (int i = 0; i < 10; ++i) button("Row" + std::to_string(i), {0, i * 120.0f, 400, 100}, column);
    button("After", {100, 500, 400, 100});
    step();
    show_ring();
    for (int i = 0; i < 6; ++i) key("Down");
    EXPECT_EQ(focused(), "Row6");
    const Rect2 r = nav->focused_rect();
    EXPECT_GE(r.position.y, 100.0f);
    EXPECT_LE(r.end().y, 400.0f);
    // Scrolling never reshuffles the reading order: Tab walks on down the list, then past it.
    std::vector<std::string> walk;
    for (int i = 0; i < 5; ++i) {
        key("Tab");
        walk.push_back(focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"Row7", "Row8", "Row9", "After", "Row0"}));
}

TEST_F(Focus, TheRingIsDrawnAroundTheFocusOnlyWhileVisible) {
    open_frame(640, 360);
    screen->set_rect({0, 0, 640, 360});
    button("A", {200, 120, 200, 100});
    nav->ring()->pulse_period = 0.0f;  // a still ring, so the pixels do not depend on the moment
    step();
    draw();
    const auto outside = pixel(200 - 4, 170);
    EXPECT_TRUE(draw_test::near(outside, 0, 0, 0, 12)) << outside.r << "," << outside.g << "," << outside.b;
    key("Tab");
    draw();
    const Rect2 ring = nav->ring()->ring_rect();
    ASSERT_GT(ring.size.x, 200.0f);
    // Just inside the ring's left edge the bright stroke shows.
    const auto stroke = pixel(static_cast<int>(ring.position.x) + 6, 170);
    EXPECT_GT(stroke.r, 150) << stroke.r << "," << stroke.g << "," << stroke.b;
    EXPECT_GT(stroke.g, 120);
}

}  // namespace

namespace {

// Between frames the navigator keeps what it learnt of the region's tree; whatever changes after that (a
// control joins, leaves or moves, is switched off, or a column lays it out anew) must still be seen.
TEST_F(Focus, TargetsFollowTheTreeAndTheLayoutFromFrameToFrame) {
    button("Play", {800, 400, 320, 120});
    auto* column = screen->make_child<VBoxContainer>("Column");
    column->set_rect({100, 100, 300, 800});
    auto* note = column->make_child<Label>("Note");
    note->set_text("A line");
    button("Shop", {0, 0, 300, 80}, column);
    step();
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& t : nav->targets()) out.push_back(t.control->get_name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Shop", "Play"}));
    const float shop_top = nav->targets()[0].rect.position.y;

    Button* notes = button("Notes", {1500, 100, 200, 80});
    step();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shop", "Notes", "Play"})) << "a control that joins";
    notes->disabled = true;
    step();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shop", "Play"})) << "a control switched off";
    notes->disabled = false;
    screen->move_child(notes, 0);
    notes->set_rect({1500, 950, 200, 80});
    step();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shop", "Play", "Notes"})) << "a control that moves";
    screen->remove_child(notes).reset();
    step();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shop", "Play"})) << "a control that leaves";

    // A taller line above the button in the column pushes it down without a frame being drawn.
    note->set_text("A line\nand another\nand a third");
    step();
    ASSERT_EQ(names(), (std::vector<std::string>{"Shop", "Play"}));
    EXPECT_GT(nav->targets()[0].rect.position.y, shop_top);
}

}  // namespace
