// The menu's underpants flyby: where formations start and where they head, how their members line up, how
// the course bends, the counting that frees a formation and schedules the next, and the wing flaps.

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "background/background_underpants_sprite.hpp"
#include "background/stop_wing.hpp"
#include "background/underpants_spawn_zone.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "scenes/background_builder.hpp"
#include "scenes/underpants_flyby_builder.hpp"
#include "support/case_names.hpp"
#include "support/hud_test_support.hpp"

using engine::Vec2;
using quorvel::BackgroundUnderpantsSprite;
using quorvel::UnderpantsSpawnZone;

namespace {

class FlybyTree : public hudtest::HudTree {
  protected:
    // The menu's background with its zone, under a scene root named as the menu's.
    void open(Vec2 screen = {1920.0f, 1080.0f}) {
        engine::Viewport::get().set_size(screen);
        g->SCREEN_SIZE = screen;
        auto bg = build_background();
        zone = bg->add(build_underpants_spawn_zone());
        add_to_scene(std::move(bg), "StartScene");
        step();
    }

    std::vector<BackgroundUnderpantsSprite*> members() const {
        std::vector<BackgroundUnderpantsSprite*> out;
        if (engine::Node2D* f = zone->formation())
            for (const auto& child : f->get_children())
                out.push_back(dynamic_cast<BackgroundUnderpantsSprite*>(child.get()));
        return out;
    }

    // Lets the flying formation go at once: its first member comes on screen and leaves again.
    void dismiss() {
        auto all = members();
        ASSERT_FALSE(all.empty());
        all.front()->entered.emit();
        all.front()->exited.emit();
        step();
        ASSERT_EQ(zone->formation(), nullptr);
    }

    // Launches formations, letting each go, until one satisfies `wanted`; false when none did.
    bool launch_until(const std::function<bool()>& wanted, int tries = 200) {
        for (int i = 0; i < tries; ++i) {
            zone->_on_SpawnTimer_timeout();
            if (wanted()) return true;
            dismiss();
        }
        return false;
    }

    // Where a node is drawn on the frame.
    static Vec2 on_frame(const engine::Node2D& n) { return n.get_global_transform_with_canvas().origin; }

    UnderpantsSpawnZone* zone = nullptr;
};

// Each start range along the path lies on the edge from which its direction leads across the screen.
struct EdgeCase {
    const char* what;
    double from, to;  // the range of path fractions
    Vec2 heading;     // the direction it gives
    Vec2 screen;      // the frame the menu is drawn in
};

class FlybyEdges : public FlybyTree, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FlybyEdges, AFormationStartsOutsideItsEdgeAndCrossesTheScreen) {
    const EdgeCase& c = GetParam();
    open(c.screen);
    ASSERT_TRUE(launch_until([&] { return zone->start_fraction >= c.from && zone->start_fraction <= c.to; }));
    EXPECT_TRUE(testsupport::has_line_containing(log, "Underpants formation starts at"));
    EXPECT_TRUE(testsupport::has_line_containing(log, "Underpants formation heads"));

    // The main direction is the edge's; the course starts up to a third sideways and bends a little each
    // frame.
    const Vec2 v = zone->base_velocity;
    const Vec2 bend = zone->final_turning_velocity;
    const bool vertical = c.heading.x == 0.0f;
    EXPECT_FLOAT_EQ(vertical ? v.y : v.x, vertical ? c.heading.y : c.heading.x);
    EXPECT_LE(std::abs(vertical ? v.x : v.y), 0.33f);
    EXPECT_FLOAT_EQ(vertical ? bend.y : bend.x, 0.0f);
    EXPECT_LE(std::abs(vertical ? bend.x : bend.y), UnderpantsSpawnZone::TURNING_RND_VEL);

    // Every member starts out of sight beyond its edge, drawn at the same scale on both axes.
    for (BackgroundUnderpantsSprite* m : members()) {
        const Vec2 p = on_frame(*m);
        const float along = c.heading.x * p.x + c.heading.y * p.y;
        // Beyond the near edge: below 0 for a formation heading right or down, past the far side otherwise.
        const float toward = c.heading.x * c.screen.x + c.heading.y * c.screen.y;
        const float edge = toward > 0.0f ? 0.0f : toward;
        EXPECT_LT(along, edge - 30.0f) << p.x << "," << p.y;
        const Vec2 s = m->get_global_transform_with_canvas().scale();
        EXPECT_NEAR(s.x, s.y, 1e-4f);
        EXPECT_GE(s.x, 0.075f - 1e-4f);
        EXPECT_LE(s.x, 0.1f + 1e-4f);
    }

    // Frame by frame the formation moves the main way at the flight speed and its course bends by the same
    // step.
    engine::Node2D* formation = zone->formation();
    ASSERT_NE(formation, nullptr);
    Vec2 before = formation->position;
    Vec2 course = zone->base_velocity;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        const Vec2 moved = formation->position - before;
        EXPECT_NEAR(moved.length(), UnderpantsSpawnZone::SPEED / 60.0, 1e-3);
        EXPECT_GT(moved.x * c.heading.x + moved.y * c.heading.y, 0.0f);
        const Vec2 turned = zone->base_velocity - course;
        EXPECT_NEAR(turned.x, bend.x, 1e-6f);
        EXPECT_NEAR(turned.y, bend.y, 1e-6f);
        // The formation faces its flight.
        EXPECT_NEAR(formation->rotation, course.angle() - engine::k_pi * 0.5f, 1e-5f);
        before = formation->position;
        course = zone->base_velocity;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FlybyEdges,
    ::testing::Values(EdgeCase{"TopFliesDown", 0.05, 0.25, {0, 1}, {1920, 1080}},
                      EdgeCase{"RightFliesLeft", 0.375, 0.45, {-1, 0}, {1920, 1080}},
                      EdgeCase{"BottomFliesUp", 0.55, 0.75, {0, -1}, {1920, 1080}},
                      EdgeCase{"LeftFliesRight", 0.875, 0.95, {1, 0}, {1920, 1080}},
                      EdgeCase{"RightFliesLeftOnAWideScreen", 0.375, 0.45, {-1, 0}, {2520, 1080}},
                      EdgeCase{"LeftFliesRightOnANarrowScreen", 0.875, 0.95, {1, 0}, {1440, 1080}},
                      EdgeCase{"TopFliesDownOnAWideScreen", 0.05, 0.25, {0, 1}, {2520, 1080}}),
    testsupport::CaseName{});

// Members sit at 1/(n+1) .. n/(n+1) of the spawn line and the middle one may be charged.
struct SizeCase {
    const char* what;
    int members;
    int middle;
};

class FlybySizes : public FlybyTree, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FlybySizes, MembersLineUpEvenlyAndOnlyTheMiddleOneIsCharged) {
    const SizeCase& c = GetParam();
    open();
    zone->line_jitter = 0.0f;
    zone->underpants_template->place_jitter = 0.0f;
    zone->underpants_template->charged_chance = 1;  // every middle member glows
    ASSERT_TRUE(launch_until([&] { return zone->underpants_q == c.members; }));
    const auto all = members();
    ASSERT_EQ(static_cast<int>(all.size()), c.members);
    const float length = UnderpantsFlybyLayout{}.spawn_line_length;
    for (int i = 0; i < c.members; ++i) {
        const float share = static_cast<float>(i + 1) / static_cast<float>(c.members + 1);
        EXPECT_NEAR(all[static_cast<std::size_t>(i)]->position.x, -length * 0.5f + length * share, 0.05f)
            << "member " << i;
        EXPECT_NEAR(all[static_cast<std::size_t>(i)]->position.y, 0.0f, 1e-4f) << "member " << i;
        const bool middle = i == c.middle;
        EXPECT_EQ(all[static_cast<std::size_t>(i)]->is_charged(), middle) << "member " << i;
        EXPECT_EQ(all[static_cast<std::size_t>(i)]->charged_particles()->emitting, middle) << "member " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formations, FlybySizes,
                         ::testing::Values(SizeCase{"Five", 5, 2}, SizeCase{"Seven", 7, 3},
                                           SizeCase{"Nine", 9, 4}),
                         testsupport::CaseName{});

TEST_F(FlybyTree, FormationsHaveFiveSevenOrNineMembersAboutEquallyOften) {
    open();
    std::map<int, int> seen;
    int charged = 0;
    for (int i = 0; i < 240; ++i) {
        zone->_on_SpawnTimer_timeout();
        ++seen[zone->underpants_q];
        for (BackgroundUnderpantsSprite* m : members()) charged += m->is_charged() ? 1 : 0;
        dismiss();
    }
    EXPECT_EQ(seen.size(), 3u);
    for (int n : {5, 7, 9}) {
        EXPECT_GT(seen[n], 50) << n << " members";
        EXPECT_LT(seen[n], 110) << n << " members";
    }
    // One middle member in six glows: about 40 of 240 formations.
    EXPECT_GT(charged, 20);
    EXPECT_LT(charged, 65);
}

TEST_F(FlybyTree, AFormationFliesAcrossAndIsFreedWhenEveryMemberThatCameHasLeft) {
    open();
    engine::Timer* timer = zone->spawn_timer();
    EXPECT_GE(timer->time_left(), UnderpantsSpawnZone::MIN_SPAWN_TIME - 0.1);
    EXPECT_LE(timer->time_left(), UnderpantsSpawnZone::MAX_SPAWN_TIME);
    // Waiting for the timer launches the first formation.
    int waited = 0;
    while (!zone->is_formation_exists && waited < 41 * 60) {
        step();
        ++waited;
    }
    ASSERT_TRUE(zone->is_formation_exists);
    const int launched = zone->underpants_q;
    int frames = 0;
    bool tinted = false;
    while (zone->is_formation_exists && frames < 20 * 60) {
        step();
        ++frames;
        if (!tinted && zone->entered_underpants_q > 0) {
            const auto& c = g->BACKGROUND_COLORS;
            const engine::Color tint = members().front()->modulate;
            EXPECT_NEAR(tint.r, c[0], 1e-5);
            EXPECT_NEAR(tint.g, c[1], 1e-5);
            EXPECT_NEAR(tint.b, c[2], 1e-5);
            tinted = true;
        }
    }
    EXPECT_TRUE(tinted);
    EXPECT_FALSE(zone->is_formation_exists);
    EXPECT_EQ(zone->entered_underpants_q, launched);
    EXPECT_EQ(zone->deleted_underpants_q, launched);
    step();
    EXPECT_EQ(zone->start_pos()->get_node_or_null(UnderpantsSpawnZone::k_formation_name), nullptr);
    EXPECT_GE(timer->time_left(), UnderpantsSpawnZone::MIN_SPAWN_TIME - 0.1);
    EXPECT_LE(timer->time_left(), UnderpantsSpawnZone::MAX_SPAWN_TIME);
}

TEST_F(FlybyTree, AMemberLeavingBeforeAnotherCameFreesTheFormationEarlyAndSchedulesTheNext) {
    open();
    zone->spawn_timer()->stop();
    zone->_on_SpawnTimer_timeout();
    auto all = members();
    ASSERT_GE(all.size(), 5u);
    all[0]->entered.emit();
    all[1]->entered.emit();
    all[0]->exited.emit();
    EXPECT_TRUE(zone->is_formation_exists);  // one of the two that came is still on screen
    all[1]->exited.emit();
    EXPECT_FALSE(zone->is_formation_exists);  // the others never came, yet the counts match
    EXPECT_FALSE(zone->spawn_timer()->is_stopped());
    EXPECT_GE(zone->spawn_timer()->time_left(), UnderpantsSpawnZone::MIN_SPAWN_TIME);
    step();
    EXPECT_EQ(zone->formation(), nullptr);
    EXPECT_EQ(zone->start_pos()->get_child_count(), 1);  // only the spawn line is left
}

TEST_F(FlybyTree, AStoppedFlybyNeverLaunchesAgain) {
    open();
    zone->_on_SpawnTimer_timeout();
    auto all = members();
    zone->stop();
    EXPECT_EQ(zone->underpants_template, nullptr);
    // The formation in flight still leaves; the next one is never timed.
    all[0]->entered.emit();
    all[0]->exited.emit();
    step();
    const double left = zone->spawn_timer()->time_left();
    step(120);
    EXPECT_DOUBLE_EQ(zone->spawn_timer()->time_left(), left);
    zone->_on_SpawnTimer_timeout();  // even an end of the timer makes nothing
    EXPECT_FALSE(zone->is_formation_exists);
    EXPECT_EQ(zone->formation(), nullptr);
}

TEST_F(FlybyTree, WingsBeatAndRestByTurnsBackOnTheirFirstFrame) {
    open();
    auto sprite = build_background_underpants_sprite();
    auto* wings = sprite->get_node<quorvel::StopWing>("StopWing");
    ASSERT_NE(wings, nullptr);
    auto* picture = zone->start_pos()->add(std::move(sprite));
    EXPECT_TRUE(picture->is_playing());
    for (int change = 0; change < 4; ++change) {
        const double wait = wings->time_left();
        EXPECT_GE(wait, quorvel::StopWing::MIN_TIME - 1.0 / 60);
        EXPECT_LE(wait, quorvel::StopWing::MAX_TIME);
        const bool was_playing = picture->is_playing();
        step(static_cast<int>(std::ceil(wait * 60.0)) + 1);
        EXPECT_NE(picture->is_playing(), was_playing) << "change " << change;
        if (was_playing) {
            EXPECT_EQ(picture->get_frame(), 0) << "change " << change;
        }
    }
}

}  // namespace
