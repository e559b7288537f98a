// The overlap step of a running game allocates nothing once its lists have grown, also in the steps where
// areas join and leave and shapes are switched from the overlap signals.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "support/allocation_counter.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;
using test_support::AllocationCount;

namespace {

class AreaAllocations : public HeadlessTree {
  protected:
    std::unique_ptr<Area2D> make_area(const std::string& name, Vec2 pos) {
        auto a = std::make_unique<Area2D>(name);
        a->position = pos;
        a->make_child<CollisionShape2D>("Shape")->shape = Shape2D::circle(12);
        return a;
    }
};

TEST_F(AreaAllocations, StepsWhereAreasJoinAndShapesSwitchAllocateNothingOnceWarm) {
    auto* world = tree.root()->make_child<Node2D>("World");
    std::vector<Area2D*> holders;
    for (int h = 0; h < 6; ++h) {
        auto* holder = world->make_child<Node2D>("Holder" + std::to_string(h));
        for (int k = 0; k < 20; ++k)
            holders.push_back(holder->add(make_area("Item" + std::to_string(k), {k * 15.0f, h * 15.0f})));
    }
    auto* player = world->add(make_area("Player", {40, 40}));
    // Every catch switches the caught item's shape off until the step is over, as the game does.
    player->area_entered.connect(player, [](Area2D* other) {
        other->get_node<CollisionShape2D>("Shape")->set_disabled_deferred(true);
    });
    std::vector<long> counts;
    for (int round = 0; round < 10; ++round) {
        // A new node allocates for itself; what is counted is the steps that take it in.
        auto joining = make_area("Joining", {40.0f + round, 40.0f});
        joining->monitoring = false;
        Node* parent = holders[static_cast<size_t>(round * 7)]->get_parent();
        auto* joined = static_cast<Area2D*>(parent->add_child(std::move(joining)));
        player->position = {40, 40};
        {
            AllocationCount count;
            step();
            player->position.x += 15.0f;
            step();
            counts.push_back(count.count());
        }
        EXPECT_TRUE(joined->get_node<CollisionShape2D>("Shape")->is_disabled()) << "the join was caught";
        parent->remove_child(joined).reset();
    }
    // The first rounds grow the lists; every round after them must not allocate at all.
    for (size_t round = 4; round < counts.size(); ++round) EXPECT_EQ(counts[round], 0) << "round " << round;
}

}  // namespace
