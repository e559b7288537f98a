// Overlap areas: which pairs touch, signal order within a step, layers and masks, deferred switching.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

// Two shapes, each with its own placement, and whether they touch. The order of a and b carries no
// meaning, since the test tries both.
struct ShapeCase {
    const char* name;
    Shape2D a;
    Transform2D at_a;
    Shape2D b;
    Transform2D at_b;
    bool touching;
};

Transform2D at(float x, float y, float rot = 0.0f, Vec2 scale = {1, 1}) {
    return Transform2D::from_parts({x, y}, rot, scale);
}

class ShapeOverlap : public ::testing::TestWithParam<ShapeCase> {};

// Runs each pair both ways round, because a test between two different kinds of shape could be
// right in one order and wrong in the other.
TEST_P(ShapeOverlap, MatchesGeometry) {
    const ShapeCase& c = GetParam();
    PlacedShape a = place_shape(c.a, c.at_a), b = place_shape(c.b, c.at_b);
    EXPECT_EQ(shapes_overlap(a, b), c.touching) << c.name;
    EXPECT_EQ(shapes_overlap(b, a), c.touching) << c.name << " (swapped)";
}

// Rectangles are given by half extents and a capsule's second number is the length between its
// round ends. So the box at x = 19 begins at 9, inside the circle's 10, and the capsule reaches 40
// / 2 + 5 = 25, which meets a circle of 5 at 29 because that one begins at 24. Near the box corner
// the nearest point is (8, 8), about 11.3 away and outside the circle's 10.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    ::testing::Values(
        ShapeCase{"circles apart", Shape2D::circle(10), at(0, 0), Shape2D::circle(10), at(21, 0), false},
        ShapeCase{"circles overlapping", Shape2D::circle(10), at(0, 0), Shape2D::circle(10), at(19, 0), true},
        ShapeCase{"scaled circle reaches", Shape2D::circle(10), at(0, 0, 0, {2, 2}), Shape2D::circle(5),
                  at(24, 0), true},
        ShapeCase{"circle near box corner but outside", Shape2D::circle(10), at(0, 0),
                  Shape2D::rectangle({10, 10}), at(18, 18), false},
        ShapeCase{"circle on box edge", Shape2D::circle(10), at(0, 0), Shape2D::rectangle({10, 10}),
                  at(19, 0), true},
        ShapeCase{"circle inside big box", Shape2D::circle(2), at(0, 0), Shape2D::rectangle({100, 100}),
                  at(10, 10), true},
        ShapeCase{"turned box reaches further", Shape2D::rectangle({20, 2}), at(0, 0, k_pi / 2),
                  Shape2D::circle(3), at(0, 21), true},
        ShapeCase{"unturned box misses", Shape2D::rectangle({20, 2}), at(0, 0), Shape2D::circle(3), at(0, 21),
                  false},
        ShapeCase{"boxes crossed like a plus", Shape2D::rectangle({30, 3}), at(0, 0),
                  Shape2D::rectangle({3, 30}), at(0, 0), true},
        ShapeCase{"diamond gap", Shape2D::rectangle({10, 10}), at(0, 0, k_pi / 4),
                  Shape2D::rectangle({10, 10}), at(25, 25), false},
        ShapeCase{"capsule end reaches", Shape2D::capsule(5, 40), at(0, 0), Shape2D::circle(5), at(0, 29),
                  true},
        ShapeCase{"capsule side misses", Shape2D::capsule(5, 40), at(0, 0), Shape2D::circle(5), at(11, 0),
                  false},
        ShapeCase{"segments crossing", Shape2D::segment({-10, 0}, {10, 0}), at(0, 0),
                  Shape2D::segment({0, -10}, {0, 10}), at(0, 0), true},
        ShapeCase{"segments parallel", Shape2D::segment({-10, 0}, {10, 0}), at(0, 0),
                  Shape2D::segment({-10, 0}, {10, 0}), at(0, 1), false},
        ShapeCase{"segment through box", Shape2D::segment({-50, 0}, {50, 0}), at(0, 0),
                  Shape2D::rectangle({5, 5}), at(0, 0), true},
        // Long beams through a box, both ends outside: rounding must not turn the crossing into a near miss.
        ShapeCase{"beam down through a narrow box",
                  Shape2D::segment({-348.384491f, -1956.41248f}, {-348.532288f, 971.096802f}), at(0, 0),
                  Shape2D::rectangle({24.4759274f, 28.7205696f}), at(-330.780762f, -171.180664f), true},
        ShapeCase{"beam down through a tall box",
                  Shape2D::segment({1837.03284f, -1316.30957f}, {1836.98022f, 1200.65063f}), at(0, 0),
                  Shape2D::rectangle({14.2661133f, 121.979637f}), at(1831.55811f, -352.848511f), true},
        ShapeCase{"beam down through a wide box",
                  Shape2D::segment({360.490387f, -1495.78516f}, {359.456787f, 467.137299f}), at(0, 0),
                  Shape2D::rectangle({193.541092f, 126.197975f}), at(244.12085f, -528.627075f), true},
        ShapeCase{"beam just beside a box", Shape2D::segment({-30.001f, -500}, {-30.001f, 500}), at(0, 0),
                  Shape2D::rectangle({30, 30}), at(0, 0), false},
        ShapeCase{"long beam scaled onto circle", Shape2D::segment({0, 0}, {0, 10}), at(0, 0, 0, {1, 20}),
                  Shape2D::circle(4), at(2, 150), true}),
    testsupport::CaseName{});

// An area that records what its signals report, by name.
struct Recorder {
    // Entries read watcher, sign, other: "A+B" means A reported B entering, "A-B" that A reported
    // it leaving.
    std::vector<std::string> log;
    // The handlers keep a pointer to this Recorder, so it must stay in place for as long as the
    // area can emit. The watcher's name is copied now, while the other's is read when the signal
    // comes.
    void watch(Area2D* area) {
        std::string me = area->get_name();
        area->area_entered.connect(
            [this, me](Area2D* other) { log.push_back(me + "+" + other->get_name()); });
        area->area_exited.connect([this, me](Area2D* other) { log.push_back(me + "-" + other->get_name()); });
    }
};

class Areas : public HeadlessTree {
  protected:
    // The shape child must be called "Shape", as shape_of looks it up by that name.
    Area2D* add_area(Node* parent, const std::string& name, Vec2 pos, float radius = 10.0f) {
        auto* a = parent->make_child<Area2D>(name);
        a->position = pos;
        a->make_child<CollisionShape2D>("Shape")->shape = Shape2D::circle(radius);
        return a;
    }
    CollisionShape2D* shape_of(Area2D* a) { return a->get_node<CollisionShape2D>("Shape"); }
    // Made on first use and remembered in root_. A test that removes the world must set root_ back
    // to null, or the next call would return a freed node.
    Node2D* world() {
        if (!root_) root_ = static_cast<Node2D*>(tree.root()->add_child(std::make_unique<Node2D>("World")));
        return root_;
    }
    Node2D* root_ = nullptr;
};

// The order of creation C, A, B differs from both the alphabet and the positions, so the expected
// log can only come from tree order.
TEST_F(Areas, EnterAndExitComeOnceInTreeOrder) {
    Recorder rec;
    Area2D* c = add_area(world(), "C", {0, 0});
    Area2D* a = add_area(world(), "A", {100, 0});
    Area2D* b = add_area(world(), "B", {200, 0});
    for (Area2D* x : {c, a, b}) rec.watch(x);
    step();
    EXPECT_TRUE(rec.log.empty());

    // All three now lie within 10 of each other, less than the 20 their radii add up to, so each
    // watches two others. The log goes by watcher in tree order, and within one watcher by the
    // other area in tree order.
    a->position = {5, 0};
    b->position = {-5, 0};
    step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"C+A", "C+B", "A+C", "A+B", "B+C", "B+A"}));
    rec.log.clear();
    step(3);
    EXPECT_TRUE(rec.log.empty()) << "an overlap that lasts is reported once";
    EXPECT_EQ(c->get_overlapping_areas(), (std::vector<Area2D*>{a, b}));

    // Only A leaves. B and C still touch, so neither may report an exit for the other.
    a->position = {100, 0};
    step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"C-A", "A-C", "A-B", "B-A"}));
}

// Watching is one-way: a watcher's mask must share a bit with the other's layer, and the other
// must be monitorable. Player's mask 2 meets Item's layer 2, and Ghost's mask 1 meets Player's
// layer 1. Item's mask 0 watches nothing, and Ghost is hidden from Player both by its layer 4 and
// by its monitorable flag.
TEST_F(Areas, LayersAndMasksDecideWhoWatchesWhom) {
    Recorder rec;
    Area2D* player = add_area(world(), "Player", {0, 0});
    Area2D* item = add_area(world(), "Item", {5, 0});
    Area2D* ghost = add_area(world(), "Ghost", {-5, 0});
    player->collision_layer = 1;
    player->collision_mask = 2;
    item->collision_layer = 2;
    item->collision_mask = 0;
    ghost->collision_layer = 4;
    ghost->collision_mask = 1;
    ghost->monitorable = false;
    for (Area2D* x : {player, item, ghost}) rec.watch(x);
    step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"Player+Item", "Ghost+Player"}));
}

// A shape switched off from inside a signal must not change what the running step reports. The
// request is made on the first contact, yet the second contact and Other's view of the player
// still have to arrive.
TEST_F(Areas, DeferredDisableKeepsTheStepAndReportsTheExitNext) {
    Recorder rec;
    Area2D* player = add_area(world(), "Player", {0, 0});
    Area2D* bomb = add_area(world(), "Bomb", {100, 0});
    Area2D* other = add_area(world(), "Other", {100, 0});
    rec.watch(player);
    rec.watch(other);
    // On contact the player switches its shape off, the safe way, from inside the signal.
    player->area_entered.connect([&](Area2D*) { shape_of(player)->set_disabled_deferred(true); });
    // Bomb and Other both move onto the player. They end up 10 apart and so still touch each
    // other, which is why Other reports Bomb as well. Bomb itself is not recorded.
    bomb->position = {5, 0};
    other->position = {-5, 0};
    step();
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"Player+Bomb", "Player+Other", "Other+Player", "Other+Bomb"}))
        << "every overlap of the step is still reported after the first switch request";
    EXPECT_TRUE(shape_of(player)->is_disabled()) << "applied at the end of the step";
    rec.log.clear();
    // With its only shape off, the player loses both contacts and Other loses the player. Other
    // and Bomb still overlap, so there is no "Other-Bomb".
    step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"Player-Bomb", "Player-Other", "Other-Player"}));
}

TEST_F(Areas, SwitchRequestedOutsideAStepAppliesAtTheFlush) {
    Area2D* a = add_area(world(), "A", {0, 0});
    Area2D* b = add_area(world(), "B", {5, 0});
    step();
    ASSERT_TRUE(a->overlaps_area(b));
    // The request alone changes nothing yet, as the next check shows.
    shape_of(b)->set_disabled_deferred(true);
    EXPECT_FALSE(shape_of(b)->is_disabled());
    tree.frame(1.0 / 60.0, 0);  // a frame with no physics step still reaches its flush point
    EXPECT_TRUE(shape_of(b)->is_disabled());
    step();
    EXPECT_FALSE(a->overlaps_area(b));
}

TEST_F(Areas, FreedAreaLeavesButASceneTornDownTellsNobody) {
    Recorder rec;
    Area2D* player = add_area(world(), "Player", {0, 0});
    auto* spawner = world()->make_child<Node2D>("Spawner");
    Area2D* item = add_area(spawner, "Item", {3, 0});
    rec.watch(player);
    step();
    ASSERT_EQ(rec.log, (std::vector<std::string>{"Player+Item"}));
    // Freeing the parent takes Item along, so the player must be told of an exit for an area that
    // was never freed by name. After the step the item pointer is dangling and must not be
    // followed.
    spawner->queue_free();
    step();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"Player+Item", "Player-Item"}));
    EXPECT_TRUE(player->get_overlapping_areas().empty());
    (void)item;

    // Gives the player a live contact again, so that tearing the scene down has an exit it could
    // wrongly report. Clearing the log afterwards means that whatever is in it later comes from
    // the teardown.
    add_area(world(), "Other", {2, 0});
    step();
    rec.log.clear();
    // remove_child hands back ownership, and the reset destroys the whole world at once, with no
    // step in between.
    tree.root()->remove_child(world()).reset();
    root_ = nullptr;
    EXPECT_TRUE(rec.log.empty());
}

// A reaches from its centre at 30 out to 45, and B begins at 50 - 6 = 44, so they touch. Moving
// the holder by -10 shifts A's reach to 35 and opens a gap, although A's own position never
// changed.
TEST_F(Areas, MovingParentMovesShapes) {
    auto* holder = world()->make_child<Node2D>("Holder");
    holder->scale = {3, 3};
    Area2D* a = add_area(holder, "A", {10, 0}, 5);  // centre at 30, radius 15 once scaled
    Area2D* b = add_area(world(), "B", {50, 0}, 6);
    step();
    EXPECT_TRUE(a->overlaps_area(b));
    holder->position = {-10, 0};
    step();
    EXPECT_FALSE(a->overlaps_area(b));
}

// Every pair tested the plain way: what the overlap step must find, however it finds it.
std::vector<Area2D*> every_pair_overlaps(const Area2D* watcher, const std::vector<Area2D*>& all) {
    // Filled in the order of the list passed in. The callers compare it with get_overlapping_areas
    // element by element, so that list must be in tree order.
    std::vector<Area2D*> found;
    if (!watcher->monitoring) return found;
    auto placed = [](const Area2D* area) {
        // Places an area's enabled shapes in global space. Only direct children count, and an area
        // whose shapes are all off yields an empty list and so touches nothing.
        std::vector<PlacedShape> out;
        for (const auto& child : area->get_children())
            if (auto* cs = dynamic_cast<const CollisionShape2D*>(child.get()); cs && !cs->is_disabled())
                out.push_back(place_shape(cs->shape, area->get_global_transform() * cs->get_transform()));
        return out;
    };
    const auto mine = placed(watcher);
    for (Area2D* other : all) {
        // The same one-way rule as in the layers test. The watcher's own monitorable flag and
        // layer play no part here.
        if (other == watcher || !other->monitorable || !(watcher->collision_mask & other->collision_layer))
            continue;
        const auto theirs = placed(other);
        // One touching pair is enough, and the other area is listed once however many of their
        // shapes meet.
        const bool touch = std::any_of(mine.begin(), mine.end(), [&](const PlacedShape& a) {
            return std::any_of(theirs.begin(), theirs.end(),
                               [&](const PlacedShape& b) { return shapes_overlap(a, b); });
        });
        if (touch) found.push_back(other);
    }
    return found;
}

// Covers all four kinds of shape with sizes from 4 to 40. A capsule may draw a length near 0 and
// is then almost a circle. Every draw comes from the shared generator, so adding or removing one
// changes all the scenes that follow it.
Shape2D random_shape() {
    const float size = static_cast<float>(rng().randf_range(4, 40));
    switch (rng().randi_range(0, 3)) {
        case 0:
            return Shape2D::circle(size);
        case 1:
            return Shape2D::rectangle({size, static_cast<float>(rng().randf_range(4, 40))});
        case 2:
            return Shape2D::capsule(size * 0.5f, static_cast<float>(rng().randf_range(0, 60)));
        default:
            return Shape2D::segment({-size, 0}, {size, static_cast<float>(rng().randf_range(-20, 20))});
    }
}

float random_in(double lo, double hi) {
    return static_cast<float>(rng().randf_range(lo, hi));
}

// Areas of one to three shapes (some offset, turned, scaled or switched off) under moving, turning holders,
// on mixed layers, with a beam across the field and a stray far away: after every step each area's list
// is exactly what testing every pair of shapes gives, in tree order.
TEST_F(Areas, ManyMovingAreasOfSeveralShapesMatchEveryPairOfShapes) {
    // A fixed seed makes a failing step repeatable. The random pairs are written in braces, which
    // are evaluated left to right, so x is drawn before y with any compiler.
    rng().seed(20270104);
    // Each area sits on a single layer bit, while the masks run from 0, which watches nothing, to
    // 7, which watches all three layers.
    constexpr std::uint32_t layers[] = {1, 2, 4};
    constexpr std::uint32_t masks[] = {0, 1, 2, 3, 5, 7};
    std::vector<Node2D*> holders;
    std::vector<Area2D*> all;
    for (int h = 0; h < 8; ++h) {
        auto* holder = world()->make_child<Node2D>("Holder" + std::to_string(h));
        holder->position = {random_in(0, 200), random_in(0, 200)};
        holder->scale = {random_in(0.5, 1.5), random_in(0.5, 1.5)};
        holders.push_back(holder);
        // 8 holders with 30 areas each make 240. Naming by all.size() keeps the names unique
        // across holders, so a failure message points at one area.
        for (int k = 0; k < 30; ++k) {
            auto* a = holder->make_child<Area2D>("Area" + std::to_string(all.size()));
            a->position = {random_in(0, 600), random_in(0, 600)};
            a->rotation = random_in(-3, 3);
            a->collision_layer = layers[rng().randi_range(0, 2)];
            a->collision_mask = masks[rng().randi_range(0, 5)];
            a->monitoring = rng().randf() < 0.8;
            a->monitorable = rng().randf() < 0.9;
            const int shapes = static_cast<int>(rng().randi_range(1, 3));
            for (int s = 0; s < shapes; ++s) {
                auto* cs = a->make_child<CollisionShape2D>("Shape" + std::to_string(s));
                cs->shape = random_shape();
                // The first shape stays on the area's origin and the later ones are scattered
                // around it, so one area can cover separate places.
                if (s > 0) cs->position = {random_in(-40, 40), random_in(-40, 40)};
                cs->rotation = random_in(-1, 1);
                cs->set_disabled(rng().randf() < 0.1);
            }
            all.push_back(a);
        }
    }
    // Half extents of 2000 by 6 make a beam 4000 long before the holder's scale, far longer than
    // the field the areas start in. Its mask of 7 makes it watch every layer used here.
    Area2D* beam = holders[3]->make_child<Area2D>("Beam");
    beam->make_child<CollisionShape2D>("Shape")->shape = Shape2D::rectangle({2000, 6});
    beam->position = {300, 300};
    beam->collision_mask = 7;
    all.push_back(beam);
    // Starts about 100000 units out on both axes, so the step must cope with an area very far from
    // the crowd.
    Area2D* stray = holders[5]->make_child<Area2D>("Stray");
    stray->make_child<CollisionShape2D>("Shape")->shape = Shape2D::circle(20);
    stray->position = {1e5f, -1e5f};
    stray->collision_mask = 7;
    all.push_back(stray);
    // Tree order: each holder's areas, then the two that were added to holders later.
    std::vector<Area2D*> in_tree_order;
    // The list named all is in creation order and has the beam and the stray last. In the tree the
    // beam follows the 30 areas of holder 3 and comes before those of holder 4, and the lists are
    // expected in that order.
    for (Node2D* holder : holders)
        for (const auto& child : holder->get_children())
            if (auto* a = dynamic_cast<Area2D*>(child.get())) in_tree_order.push_back(a);

    int overlaps_seen = 0;
    // Holders and areas both move, so a shape's global place changes through its parent as well as
    // through its own area.
    for (int frame = 0; frame < 40; ++frame) {
        for (Node2D* holder : holders) {
            holder->position += {random_in(-6, 6), random_in(-6, 6)};
            holder->rotation += 0.01f;
        }
        for (Area2D* a : all) {
            a->position += {random_in(-15, 15), random_in(-15, 15)};
            a->rotation += random_in(-0.2, 0.2);
        }
        // From step 20 on the stray is put back on the beam's centre before each step. The first
        // time it crosses the whole distance at once, so anything remembered about its old place
        // must not hide the new contact.
        if (frame >= 20) stray->set_global_position(beam->get_global_position());
        step();
        for (Area2D* a : in_tree_order) {
            const auto expected = every_pair_overlaps(a, in_tree_order);
            // Stops at the first mismatch, as the steps after it would mostly repeat the same
            // failure.
            ASSERT_EQ(a->get_overlapping_areas(), expected) << a->get_name() << " in step " << frame;
            overlaps_seen += static_cast<int>(expected.size());
        }
    }
    // Without this, a scene where nearly nothing touches would pass by comparing empty lists.
    EXPECT_GT(overlaps_seen, 2000) << "the areas must crowd enough for the check to mean something";
    EXPECT_FALSE(stray->get_overlapping_areas().empty()) << "the stray ends up on the beam";
}

// A crowd of several hundred areas that only a few watch (the player and its magnets), and a few that
// every area watches: both are cheaper to list than to bucket, and each list must still be exactly what
// testing every pair gives, with areas that watch each other learning the same answer.
TEST_F(Areas, FewWatchersAmongACrowdMatchEveryPairOfShapes) {
    rng().seed(20270105);
    std::vector<Area2D*> all;
    auto* crowd = world()->make_child<Node2D>("Crowd");
    for (int k = 0; k < 400; ++k) {
        auto* a = crowd->make_child<Area2D>("Item" + std::to_string(k));
        a->position = {random_in(0, 800), random_in(0, 800)};
        a->rotation = random_in(-3, 3);
        // Odd items are on layer 2 and even ones on layer 4, so a player's mask can pick half of
        // the crowd or all of it.
        a->collision_layer = k % 2 ? 2u : 4u;
        // Every item watches the players' layer, so each item and player watch each other.
        a->collision_mask = 8u;
        a->make_child<CollisionShape2D>("Shape")->shape = random_shape();
        all.push_back(a);
    }
    for (int k = 0; k < 3; ++k) {
        auto* player = world()->make_child<Area2D>("Player" + std::to_string(k));
        player->position = {random_in(100, 700), random_in(100, 700)};
        player->collision_layer = 8u;
        // The first player watches both item layers, 2 + 4 = 6, the others only the odd items. No
        // player's mask holds bit 8, so players never list each other, and an even item can list a
        // player that does not list it.
        player->collision_mask = k == 0 ? 6u : 2u;
        player->make_child<CollisionShape2D>("Shape")->shape = Shape2D::circle(60);
        all.push_back(player);
    }
    int overlaps_seen = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // Moving the parent shifts all 400 items together, and the next line then moves each area
        // by itself, players included.
        crowd->position += {random_in(-5, 5), random_in(-5, 5)};
        for (Area2D* a : all) a->position += {random_in(-20, 20), random_in(-20, 20)};
        step();
        // The crowd was added to the world before the players, so all is already in tree order and
        // needs no second list.
        for (Area2D* a : all) {
            const auto expected = every_pair_overlaps(a, all);
            ASSERT_EQ(a->get_overlapping_areas(), expected) << a->get_name() << " in step " << frame;
            overlaps_seen += static_cast<int>(expected.size());
        }
    }
    // Contacts are counted from each watcher's side, so an item and a player that list each other
    // add two.
    EXPECT_GT(overlaps_seen, 200)
        << "the players must meet enough of the crowd for the check to mean something";
}

}  // namespace
