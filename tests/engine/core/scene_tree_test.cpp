/*
 * Drives the scene tree by building small node subtrees, stepping frames and comparing what the
 * nodes logged with the expected order. Probe and Switcher nodes append their callbacks to the
 * shared g_events log, while other tests count ticks or keep a log of their own. Most changes are
 * made between frames, but several tests make them from inside a node's process call to see how
 * the running walk copes. Frees, scene changes and posted input are checked after a frame or a
 * flush, because that is where they take effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"

using engine::Node;
using engine::SceneTree;

namespace {

// Shared by the logging nodes, so it outlives any one tree. It has to be cleared before a sequence
// is compared, or events of an earlier test or frame would lead the list.
std::vector<std::string> g_events;

// Writes one line per callback with the node's name, so a test can compare order across several
// nodes in a single list. process is logged only for a node that has had set_process(true).
struct Probe : Node {
    explicit Probe(std::string n) : Node(std::move(n)) {}
    void enter_tree() override { g_events.push_back("enter " + get_name()); }
    void ready() override { g_events.push_back("ready " + get_name()); }
    void exit_tree() override { g_events.push_back("exit " + get_name()); }
    void process(double) override { g_events.push_back("process " + get_name()); }
};

// A node type with a value of its own, so that a duplicate which fell back to plain Node, or which
// was default-built and never copied, can be told from a proper one.
struct Copyable : Node {
    QV_DUPLICABLE(Copyable)
  public:
    // The public label above keeps the constructor and value reachable from the test, whatever
    // access the macro ends with.
    Copyable() : Node("Copyable") {}
    int value = 0;
};

// GoogleTest builds a new fixture for each test, so the tree starts fresh while the log does not.
// That is why SetUp clears the log and leaves the tree alone.
class SceneTreeTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events.clear(); }
    SceneTree tree;
};

}  // namespace

// C is attached while P is still outside the tree, so nothing is logged until P joins the root.
// Then entering runs downwards and ready runs back up, which lets a parent's ready count on
// children that are ready already.
TEST_F(SceneTreeTest, LifecycleOrderParentsEnterFirstChildrenReadyFirst) {
    auto parent = std::make_unique<Probe>("P");
    parent->make_child<Probe>("C");
    tree.root()->add_child(std::move(parent));
    EXPECT_EQ(g_events, (std::vector<std::string>{"enter P", "enter C", "ready C", "ready P"}));
}

TEST_F(SceneTreeTest, PathsResolveRelativeAndAbsolute) {
    Node* a = tree.root()->make_child<Node>("A");
    Node* b = a->make_child<Node>("B");
    Node* c = tree.root()->make_child<Node>("C");
    EXPECT_EQ(tree.root()->get_node_or_null("A/B"), b);
    // From B the first ".." reaches A and the second reaches the root, where C is found.
    EXPECT_EQ(b->get_node_or_null("../../C"), c);
    // An absolute path starts with the root's own name, so "/root/C" gives the same node whichever
    // node is asked.
    EXPECT_EQ(b->get_node_or_null("/root/C"), c);
    EXPECT_EQ(b->get_node_or_null("/root/Missing"), nullptr);
    EXPECT_EQ(b->get_path(), "/root/A/B");
    // find_child takes a bare name and looks deeper than the direct children: B is a grandchild of
    // the root.
    EXPECT_EQ(tree.root()->find_child("B"), b);
}

// The first node keeps the name it asked for and the later one gives way. The form of the new name
// is left open here, so callers should hold the pointer or read get_name() and not build the name
// themselves.
TEST_F(SceneTreeTest, ClashingNamesBecomeUnique) {
    Node* first = tree.root()->make_child<Node>("Spawner");
    Node* second = tree.root()->make_child<Node>("Spawner");
    EXPECT_EQ(first->get_name(), "Spawner");
    EXPECT_NE(second->get_name(), "Spawner");
}

TEST_F(SceneTreeTest, QueueFreeWaitsForTheFlushPoint) {
    auto* p = tree.root()->make_child<Probe>("Gone");
    p->set_process(true);
    // A weak token shows whether the node still exists without keeping it alive and without
    // reading through p, which dangles once the frame has run.
    std::weak_ptr<const void> life = p->life_token();
    p->queue_free();
    EXPECT_FALSE(life.expired());
    tree.frame(1.0 / 60, 1);
    EXPECT_TRUE(life.expired());
    // Leaving the tree is the last thing the node logs, so the exit callback still runs on a
    // queued free.
    EXPECT_EQ(g_events.back(), "exit Gone");
}

// Killer is added first and so runs first. It destroys Victim while the walk still has Victim
// ahead of it, and the walk must pass over that entry without calling into freed memory.
TEST_F(SceneTreeTest, FreeingASiblingDuringProcessSkipsIt) {
    struct Killer : Node {
        Node* victim = nullptr;
        // remove_child hands the ownership back, so reset() destroys the node on the spot, unlike
        // queue_free. The victim pointer dangles from here on, which is why the test steps one
        // frame and no more.
        void process(double) override { victim->get_parent()->remove_child(victim).reset(); }
    };
    auto* killer = tree.root()->make_child<Killer>();
    auto* victim = tree.root()->make_child<Probe>("Victim");
    killer->victim = victim;
    killer->set_process(true);
    victim->set_process(true);
    tree.frame(1.0 / 60, 1);
    for (const auto& e : g_events) EXPECT_NE(e, "process Victim");
}

// A node with no mode of its own follows its parent. Under the Process holder that means running
// while paused, whereas a child of the root stops. An explicit Stop on the child wins over the
// holder's Process.
TEST_F(SceneTreeTest, PauseModesDecideWhoRuns) {
    struct Ticker : Node {
        int ticks = 0;
        void process(double) override { ++ticks; }
    };
    auto* stopped = tree.root()->make_child<Ticker>();
    auto* holder = tree.root()->make_child<Node>("Holder");
    holder->set_pause_mode(engine::PauseMode::Process);
    auto* inherits = holder->make_child<Ticker>();
    auto* forced_stop = holder->make_child<Ticker>();
    forced_stop->set_pause_mode(engine::PauseMode::Stop);
    // All three ask for processing, so a count of 0 can come only from the pause and not from a
    // node that was never listed.
    for (auto* t : {stopped, inherits, forced_stop}) t->set_process(true);
    tree.set_paused(true);
    tree.frame(1.0 / 60, 1);
    EXPECT_EQ(stopped->ticks, 0);
    EXPECT_EQ(inherits->ticks, 1);
    EXPECT_EQ(forced_stop->ticks, 0);
    EXPECT_TRUE(inherits->can_process());
    EXPECT_FALSE(stopped->can_process());
}

// Neither timer nor tween sets a pause mode, so what they do comes from where they hang: two under
// the Process holder, one directly under the root.
TEST_F(SceneTreeTest, NodeRunningWhilePausedKeepsItsTimersAndTweens) {
    auto* holder = tree.root()->make_child<Node>("PausePanel");
    holder->set_pause_mode(engine::PauseMode::Process);
    auto* running = holder->make_child<engine::Timer>();
    auto* frozen = tree.root()->make_child<engine::Timer>();
    auto* tween = holder->make_child<engine::Tween>();
    double value = 0;
    // The setter writes into a local, so the tween's progress can be read without a node property.
    tween->interpolate<double>(
        nullptr, "v", [&](double v) { value = v; }, 0.0, 1.0, 0.5);
    tween->start();
    running->start(1.0);
    frozen->start(1.0);
    tree.set_paused(true);
    // Thirty frames of 1/60 s make 0.5 s. The running timer falls from 1.0 to 0.5, the frozen one
    // stays at 1.0, and the 0.5 s tween arrives at its end value of 1.0.
    for (int i = 0; i < 30; ++i) tree.frame(1.0 / 60, 1);
    EXPECT_NEAR(running->time_left(), 0.5, 1e-6);
    EXPECT_NEAR(frozen->time_left(), 1.0, 1e-6);
    EXPECT_NEAR(value, 1.0, 1e-9);
}

// Changing scene swaps the current scene and leaves the autoload where it was, as child 0 of the
// root. A name that was never registered is refused with false.
TEST_F(SceneTreeTest, SceneChangeKeepsAutoloadsAndFreesTheOldScene) {
    tree.register_scene("One", [] { return std::make_unique<Probe>("One"); });
    tree.register_scene("Two", [] { return std::make_unique<Probe>("Two"); });
    Node* g = tree.add_autoload(std::make_unique<Node>("G"));
    EXPECT_TRUE(tree.change_scene("One"));
    // The change is only requested by change_scene; the flush carries it out. Further down a whole
    // frame does the same job.
    tree.flush();
    ASSERT_NE(tree.current_scene(), nullptr);
    auto old_life = tree.current_scene()->life_token();
    std::vector<std::string> changes;
    // Connected after "One" is in place, so the list records the second change alone.
    tree.scene_changed.connect([&](const std::string& n) { changes.push_back(n); });
    tree.change_scene("Two");
    tree.frame(1.0 / 60, 1);
    EXPECT_TRUE(old_life.expired());
    EXPECT_EQ(tree.current_scene()->get_name(), "Two");
    EXPECT_EQ(tree.root()->get_node_or_null("G"), g);
    EXPECT_EQ(tree.root()->get_child(0), g);
    EXPECT_EQ(changes, std::vector<std::string>{"Two"});
    EXPECT_FALSE(tree.change_scene("Nowhere"));
}

// The name is "Run" before and after, so it cannot show that anything happened. The expired token
// of the first instance is the proof that the scene was built again.
TEST_F(SceneTreeTest, ReloadBuildsAFreshCopy) {
    tree.register_scene("Run", [] { return std::make_unique<Probe>("Run"); });
    tree.change_scene("Run");
    tree.flush();
    auto first = tree.current_scene()->life_token();
    tree.reload_current_scene();
    tree.flush();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(tree.current_scene_name(), "Run");
}

TEST_F(SceneTreeTest, GroupsInTreeOrder) {
    Node* a = tree.root()->make_child<Node>("A");
    Node* b = a->make_child<Node>("B");
    Node* c = tree.root()->make_child<Node>("C");
    // Joined in the order C, B, A on purpose: the result A, B, C must then come from the tree,
    // with a parent ahead of its children and those ahead of the next sibling.
    for (Node* n : {c, b, a}) n->add_to_group("items");
    auto nodes = tree.get_nodes_in_group("items");
    EXPECT_EQ(nodes, (std::vector<Node*>{a, b, c}));
    // No flush follows, yet the group already leaves C out. A node waiting to be freed is still
    // alive but no longer reported as a member.
    c->queue_free();
    EXPECT_EQ(tree.get_nodes_in_group("items").size(), 2u);
}

// The original never enters a tree, so duplicating works on a detached node. The copy has its own
// Timer child with the same settings, but callers must connect its signals again.
TEST_F(SceneTreeTest, DuplicateKeepsTypesAndChildrenButNotConnections) {
    Copyable original;
    original.value = 9;
    original.make_child<engine::Timer>("T")->wait_time = 3.0;
    int fired = 0;
    // Made only so that there is a connection the copy could wrongly inherit; the timer is never
    // run.
    original.get_node<engine::Timer>("T")->timeout.connect([&] { ++fired; });
    auto copy = original.duplicate();
    auto* typed = dynamic_cast<Copyable*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->value, 9);
    auto* t = typed->get_node<engine::Timer>("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->wait_time, 3.0);
    EXPECT_FALSE(t->timeout.has_connections());
}

// Input goes from the last node in tree order to the first, and a second pass for unhandled input
// follows in the same order. In the second round Last marks the event as handled, so First and the
// whole unhandled pass are left out.
TEST_F(SceneTreeTest, InputGoesInReverseOrderAndStopsWhenHandled) {
    struct Eater : Node {
        // Has no default and is used without a check, so it must be set before any input is
        // delivered.
        std::vector<std::string>* log;
        bool eat = false;
        void input(const engine::InputEvent&) override {
            log->push_back(get_name());
            if (eat) get_tree()->set_input_as_handled();
        }
        void unhandled_input(const engine::InputEvent&) override {
            log->push_back("unhandled " + get_name());
        }
    };
    std::vector<std::string> log;
    auto* first = tree.root()->make_child<Eater>();
    first->set_name("First");
    auto* last = tree.root()->make_child<Eater>();
    last->set_name("Last");
    for (auto* e : {first, last}) {
        e->log = &log;
        e->set_process_input(true);
        e->set_process_unhandled_input(true);
    }
    tree.push_input(std::make_unique<engine::InputEventKey>("K", true));
    tree.frame(1.0 / 60, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"Last", "First", "unhandled Last", "unhandled First"}));
    log.clear();
    last->eat = true;
    tree.push_input(std::make_unique<engine::InputEventKey>("K", false));
    tree.frame(1.0 / 60, 1);
    EXPECT_EQ(log, std::vector<std::string>{"Last"});
}

namespace {

// Logs its process calls and, on its first one, runs a change to the tree.
struct Switcher : Node {
    explicit Switcher(std::string n) : Node(std::move(n)) {}
    // May be set again after it has run, which arms the node for one more change in a later frame.
    std::function<void()> on_first;
    void process(double) override {
        g_events.push_back("process " + get_name());
        // The member is emptied before the call, so the change runs once. The callable then lives
        // in a temporary for the length of the call, and nothing of the node is used after it.
        if (on_first) std::exchange(on_first, nullptr)();
    }
    void physics_process(double) override { g_events.push_back("physics " + get_name()); }
};

// Steps one frame and returns just that frame's events. The result is a copy, so the next call can
// clear the log without touching it.
std::vector<std::string> frame_events(SceneTree& tree) {
    g_events.clear();
    tree.frame(1.0 / 60, 1);
    return g_events;
}

}  // namespace

TEST_F(SceneTreeTest, TurningProcessingOnMidFrameActsAsAWalkOverEveryNode) {
    // A node later in the order runs in the same frame, one earlier from the next; both stay listed after.
    auto* early = tree.root()->make_child<Switcher>("Early");
    // Turner sits between Early and Late, so a change made from its process call finds one node
    // already passed and the other still to come.
    auto* turner = tree.root()->make_child<Switcher>("Turner");
    auto* late = tree.root()->make_child<Switcher>("Late");
    auto* idle = tree.root()->make_child<Switcher>("Idle");
    turner->set_process(true);
    EXPECT_EQ(frame_events(tree), std::vector<std::string>{"process Turner"});
    turner->on_first = [&] {
        early->set_process(true);
        late->set_process(true);
    };
    EXPECT_EQ(frame_events(tree), (std::vector<std::string>{"process Turner", "process Late"}));
    EXPECT_EQ(frame_events(tree),
              (std::vector<std::string>{"process Early", "process Turner", "process Late"}));
    // Late is switched off and on before its turn, and must run exactly once this frame. Early has
    // already run by then, so being switched off shows only in the next frame.
    turner->on_first = [&] {
        late->set_process(false);
        late->set_process(true);
        early->set_process(false);
    };
    EXPECT_EQ(frame_events(tree),
              (std::vector<std::string>{"process Early", "process Turner", "process Late"}));
    EXPECT_EQ(frame_events(tree), (std::vector<std::string>{"process Turner", "process Late"}));
    // Idle is last in the tree but is logged first, because physics calls of a frame come before
    // its process calls.
    idle->set_physics_process(true);
    EXPECT_EQ(frame_events(tree),
              (std::vector<std::string>{"physics Idle", "process Turner", "process Late"}));
}

// Nodes that enter the tree during a walk wait for the next frame, even when they land behind the
// node now running. This differs from turning processing on for a node that was already in the
// tree, which can still run in the same frame.
TEST_F(SceneTreeTest, NodesAddedMovedOrFreedDuringAWalkKeepTheTreeOrder) {
    auto* a = tree.root()->make_child<Switcher>("A");
    auto* b = tree.root()->make_child<Switcher>("B");
    auto* c = tree.root()->make_child<Switcher>("C");
    for (auto* n : {a, b, c}) n->set_process(true);
    Switcher* added = nullptr;
    a->on_first = [&] {
        // B moves under C, C gets a new child, and the walk neither repeats nor skips anyone else.
        auto moved = tree.root()->remove_child(b);
        // B goes in before New is created, so B comes first among C's children. The second frame's
        // order of A, C, B, New relies on that.
        c->add_child(std::move(moved));
        added = c->make_child<Switcher>("New");
        added->set_process(true);
    };
    EXPECT_EQ(frame_events(tree), (std::vector<std::string>{"process A", "process C"}));
    EXPECT_EQ(frame_events(tree),
              (std::vector<std::string>{"process A", "process C", "process B", "process New"}));
    // B is only queued, so it still runs after C in this frame. A is destroyed at once, but its
    // turn is over. Both are missing from the next frame, which leaves C and New.
    c->on_first = [&] {
        b->queue_free();
        tree.root()->remove_child(a).reset();
    };
    EXPECT_EQ(frame_events(tree),
              (std::vector<std::string>{"process A", "process C", "process B", "process New"}));
    EXPECT_EQ(frame_events(tree), (std::vector<std::string>{"process C", "process New"}));
}

TEST_F(SceneTreeTest, PostedInputArrivesInOrderWithItsOwnTypeAndValuesFrameAfterFrame) {
    // Spent events are given new values for later posts; each must still come out as what was posted.
    struct Reader : Node {
        std::vector<std::string> seen;
        // The event is only borrowed for the call, so its values are copied into text here.
        // Keeping the pointer would show later values once the object is used again.
        void input(const engine::InputEvent& e) override {
            if (auto* key = dynamic_cast<const engine::InputEventKey*>(&e))
                seen.push_back("key " + key->key + (key->pressed ? " down" : " up"));
            else if (auto* drag = dynamic_cast<const engine::InputEventScreenDrag*>(&e))
                seen.push_back("drag " + std::to_string(drag->index) + " " +
                               std::to_string(int(drag->position.x)));
            else if (auto* touch = dynamic_cast<const engine::InputEventScreenTouch*>(&e))
                seen.push_back("touch " + std::to_string(touch->index) + (touch->pressed ? " down" : " up"));
        }
    };
    auto* reader = tree.root()->make_child<Reader>();
    reader->set_process_input(true);
    tree.post_input<engine::InputEventKey>("A", true);
    tree.post_input<engine::InputEventScreenDrag>(0, engine::Vec2{10, 0});
    tree.frame(1.0 / 60, 1);
    tree.post_input<engine::InputEventScreenDrag>(1, engine::Vec2{20, 0});
    tree.post_input<engine::InputEventScreenTouch>(2, true, engine::Vec2{});
    tree.post_input<engine::InputEventKey>("B", false);
    tree.post_input<engine::InputEventKey>("C", true);
    tree.frame(1.0 / 60, 1);
    // One drag per frame with x at 30, 31 and 32: an event that kept its old values would show up
    // as a repeated number.
    for (int i = 0; i < 3; ++i) {
        tree.post_input<engine::InputEventScreenDrag>(3, engine::Vec2{30.0f + i, 0});
        tree.frame(1.0 / 60, 1);
    }
    EXPECT_EQ(reader->seen,
              (std::vector<std::string>{"key A down", "drag 0 10", "drag 1 20", "touch 2 down", "key B up",
                                        "key C down", "drag 3 30", "drag 3 31", "drag 3 32"}));
}
