// The whole fight: attacks, volleys and shots, the wait for the last projectile, lunges, defeat and leaving.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "support/case_names.hpp"
#include "van_fixture.hpp"

namespace vantest {
namespace {

// A group on the projectile itself marks it as recorded. The address alone would not do, since a
// new projectile may get the address of a freed one.
constexpr const char* k_seen = "SeenByTest";

/// One projectile's life as the watcher saw it.
struct Shot {
    std::string type;
    std::uint64_t created = 0;
    // Stays 0 until the shot is seen, so 0 means not fired.
    std::uint64_t fired = 0;
    engine::Vec2 formed_at;
};

/// One lunge: its frames and where the body started.
struct Lunge {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    // The body's place on the first frame the lunge is seen, from which its expected length is
    // worked out.
    engine::Vec2 from;
};

/// Watches a fight frame by frame: projectiles formed and fired, the last one gone, the lunges.
struct FightWatch {
    // Entries stay after their projectiles are freed, so a whole fight can be judged at its end.
    std::vector<Shot> shots;
    std::map<const quorvel::VanUnderpants*, size_t> index;
    std::vector<Lunge> lunges;
    // Holds 0 while any projectile exists, or before the first one.
    std::uint64_t last_projectile_gone = 0;
    bool lunging = false;

    // Must be called once on every frame, because the frame numbers it stores are those of the
    // call and a skipped frame would shift the measured times.
    void look(quorvel::VanFight* van, std::uint64_t frame) {
        int flying = 0;
        for (const auto& child : van->get_children()) {
            auto* p = dynamic_cast<quorvel::VanUnderpants*>(child.get());
            // A projectile already queued for deletion counts as gone.
            if (!p || p->is_queued_for_deletion()) continue;
            ++flying;
            if (!p->is_in_group(k_seen)) {
                p->add_to_group(k_seen);
                // Taken before the push, so it is the new entry's place; assigning also replaces
                // an old entry left under a reused address.
                index[p] = shots.size();
                shots.push_back({p->und_type, frame, 0, p->get_global_position()});
            }
            Shot& s = shots[index[p]];
            if (p->is_shoted && s.fired == 0) s.fired = frame;
        }
        if (flying == 0 && !shots.empty() && last_projectile_gone == 0) last_projectile_gone = frame;
        // A new volley clears the mark set in a gap between volleys, so the value left at the end
        // belongs to the very last projectile.
        if (flying > 0) last_projectile_gone = 0;
        const bool active = van->get_lunge_tween()->is_active();
        // Lunges are found by the tween's changes: becoming active opens an entry, and becoming
        // inactive closes the one opened last.
        if (active && !lunging) lunges.push_back({frame, 0, van->get_body()->get_global_position()});
        if (!active && lunging) lunges.back().end = frame;
        lunging = active;
    }

    // The pointers lead into the stored list, so they hold only until another shot is recorded.
    std::vector<const Shot*> of(const std::string& type) const {
        std::vector<const Shot*> out;
        for (const auto& s : shots)
            if (s.type == type) out.push_back(&s);
        return out;
    }
};

/// What one attack must look like.
struct AttackShape {
    const char* type;
    int total;
    int per_volley;
    int wait_frames;     // from forming to the first shot
    int between_frames;  // between shots of a volley
};

// Sorts an attack's shots into volleys by the frame they formed on, then checks each volley's
// size, its wait and the spacing of its shots. Times may be off by one frame.
void expect_attack(const FightWatch& w, const AttackShape& a) {
    SCOPED_TRACE(a.type);
    auto shots = w.of(a.type);
    ASSERT_EQ(static_cast<int>(shots.size()), a.total);
    std::map<std::uint64_t, std::vector<const Shot*>> volleys;
    for (const auto* s : shots) volleys[s->created].push_back(s);
    EXPECT_EQ(static_cast<int>(volleys.size()), a.total / a.per_volley);
    for (auto& [formed, volley] : volleys) {
        EXPECT_EQ(static_cast<int>(volley.size()), a.per_volley);
        std::vector<std::uint64_t> fired;
        for (const auto* s : volley) {
            // Stops before the unsigned subtraction below, which would wrap to a huge number for a
            // shot that never fired.
            ASSERT_GT(s->fired, 0u) << "a projectile was never fired";
            fired.push_back(s->fired);
        }
        // The shots are listed in the order they were found, which need not be the order they were
        // fired in.
        std::sort(fired.begin(), fired.end());
        EXPECT_NEAR(static_cast<double>(fired.front() - formed), a.wait_frames, 1.0);
        for (size_t i = 1; i < fired.size(); ++i)
            EXPECT_NEAR(static_cast<double>(fired[i] - fired[i - 1]), a.between_frames, 1.0);
    }
}

// The body covers 0.28 × 1920 = 537.6 pixels a second, held between 2 and 3 seconds. A distance of
// 1344 takes 2.5 seconds, or 150 frames, and 270 for the slower first lunge. The distance is taken
// to the player, not to the slightly strayed target.
double expected_lunge_frames(engine::Vec2 from, engine::Vec2 player, bool first) {
    double seconds = std::clamp(from.distance_to(player) / (0.28 * 1920.0), 2.0, 3.0);
    return (first ? 1.8 : 1.0) * seconds * 60.0;
}

std::vector<std::string> attack_milestones() {
    std::vector<std::string> out;
    for (const auto& m : engine::Report::get().milestones())
        if (m.name == "van_attack") out.push_back(m.detail);
    return out;
}

// Plays one whole fight with a player who never moves, standing in for the run where it would end
// a dialog: once to begin the attacks and once to send the Van away.
TEST_F(VanTest, FirstFightPlaysTheTableThenLungesThreeTimesAndWaitsForTheSecondDialog) {
    g->PLAYER_CORDINATES = {1500.0f, 540.0f};
    auto* van = add_van();
    EXPECT_EQ(van->get_animation_player()->current_animation(), "van_appearing");
    ASSERT_TRUE(arrive(van));
    EXPECT_EQ(main->spawned, 1);

    // The first time the Van waits for the dialog before it attacks.
    step_seconds(6.0);
    FightWatch w;
    w.look(van, tree->frame_count());
    EXPECT_TRUE(w.shots.empty());

    van->set_new_attack_properties();
    // The watcher runs inside the condition, so it looks once for each frame stepped.
    ASSERT_TRUE(step_until(
        [&] {
            w.look(van, tree->frame_count());
            return main->defeated > 0;
        },
        60 * 240));

    // Eighteen shots in sixes make 3 volleys; the next attacks have 12 / 4 = 3 and 60 / 3 = 20. A
    // spacing of 0 means that the whole volley fires at once.
    expect_attack(w, {"1.Common", 18, 6, 60, 36});
    expect_attack(w, {"2.Ricochet", 12, 4, 60, 96});
    expect_attack(w, {"3.Shotgun", 60, 3, 75, 0});
    EXPECT_EQ(attack_milestones(), (std::vector<std::string>{"1.Common", "2.Ricochet", "3.Shotgun"}));
    // A common volley forms in one spot before the bonnet; a ricochet volley at the curve's two ends in turn.
    auto common = w.of("1.Common");
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(common[i]->formed_at, common[0]->formed_at);
    EXPECT_GT(common[0]->formed_at.x, van->get_global_position().x + 200.0f);
    auto ricochet = w.of("2.Ricochet");
    // Within each group of four the first and third share one end and the second and fourth the
    // other.
    for (size_t v = 0; v < ricochet.size(); v += 4) {
        EXPECT_EQ(ricochet[v]->formed_at, ricochet[v + 2]->formed_at);
        EXPECT_EQ(ricochet[v + 1]->formed_at, ricochet[v + 3]->formed_at);
        EXPECT_GT(std::fabs(ricochet[v]->formed_at.y - ricochet[v + 1]->formed_at.y), 400.0f);
    }

    // Every projectile gone, then 3 s, then 2 s of spinning up, then the first lunge.
    ASSERT_EQ(w.lunges.size(), 3u);
    ASSERT_GT(w.last_projectile_gone, 0u);
    // Three seconds and two more make 300 frames at 60 a second.
    const double wait = static_cast<double>(w.lunges[0].start - w.last_projectile_gone);
    EXPECT_GE(wait, 300.0 - 1.0);
    EXPECT_LE(wait, 300.0 + 15.0 + 2.0);  // plus at most one period of the leftover check
    for (size_t i = 0; i < w.lunges.size(); ++i) {
        SCOPED_TRACE(i);
        const double frames = static_cast<double>(w.lunges[i].end - w.lunges[i].start);
        EXPECT_NEAR(frames, expected_lunge_frames(w.lunges[i].from, g->PLAYER_CORDINATES, i == 0), 2.0);
        if (i == 0)
            EXPECT_GE(frames, 3.6 * 60.0 - 2.0);
        else
            EXPECT_LE(frames, 3.0 * 60.0 + 2.0);
    }
    // A second between lunges.
    EXPECT_NEAR(static_cast<double>(w.lunges[1].start - w.lunges[0].end), 60.0, 2.0);

    EXPECT_EQ(main->defeated, 1);
    EXPECT_EQ(engine::Report::get().milestone_count("van_defeated"), 1);
    // Beaten, the Van waits for the run to end the second dialog.
    step_seconds(8.0);
    EXPECT_TRUE(van_alive());
    EXPECT_FALSE(van->is_leaving());
    EXPECT_EQ(main->stops, 0);

    // The Van asks for its stop 3 seconds after being sent away and is freed some time later, so
    // the two are awaited separately.
    const std::uint64_t out_at = tree->frame_count();
    van->van_get_out();
    ASSERT_TRUE(step_until([&] { return main->stops > 0; }, 60 * 5));
    EXPECT_NEAR(static_cast<double>(main->stop_frame - out_at), 180.0, 1.0);
    ASSERT_TRUE(step_until([&] { return !van_alive(); }, 60 * 5));
    // Extra time in which a repeated event would show up in the counts.
    step_seconds(2.0);
    EXPECT_EQ(main->stops, 1);
    EXPECT_EQ(main->defeated, 1);
    EXPECT_EQ(engine::Report::get().milestone_count("van_gone"), 1);
    EXPECT_EQ(engine::Report::get().milestone_count("van_spawned"), 1);
}

/// A fight after the first, by what has been seen before.
struct LaterFight {
    bool second_dialog_seen;
    int defeated_events;
    bool leaves_on_its_own;
};

class LaterFightTest : public VanTest, public ::testing::WithParamInterface<LaterFight> {};

// The same fight with the first dialog already seen: nobody tells the Van to start. Whether it
// leaves by itself or reports its defeat and waits depends on the second dialog.
TEST_P(LaterFightTest, AttacksWithoutBeingToldAndEndsByWhatWasSeen) {
    const LaterFight c = GetParam();
    g->WAS_VAN_FIRST_DIALOG_SHOWED = true;
    g->WAS_VAN_SECOND_DIALOG_SHOWED = c.second_dialog_seen;
    g->PLAYER_CORDINATES = {1400.0f, 300.0f};
    auto* van = add_van();
    EXPECT_EQ(van->get_animation_player()->current_animation(), "van_appearing_short");
    ASSERT_TRUE(arrive(van));
    EXPECT_TRUE(van->was_first_dialog_showed);
    EXPECT_EQ(van->attack_type, "1.Common");

    // The counter goes past the number of lunges once the last one is over, hence the strict
    // comparison.
    ASSERT_TRUE(step_until([&] { return van->last_attack_counter > van->last_attacks_q; }, 60 * 240));
    EXPECT_EQ(engine::Report::get().milestone_count("van_defeated"), 1);
    EXPECT_EQ(main->defeated, c.defeated_events);
    EXPECT_EQ(van->is_leaving(), c.leaves_on_its_own);
    // Long enough for the 3 seconds before the stop and for the Van to be freed after it.
    step_seconds(8.0);
    EXPECT_EQ(main->stops, c.leaves_on_its_own ? 1 : 0);
    EXPECT_EQ(van_alive(), !c.leaves_on_its_own);
}

INSTANTIATE_TEST_SUITE_P(Fights, LaterFightTest,
                         ::testing::Values(LaterFight{true, 0, true}, LaterFight{false, 1, false}),
                         testsupport::CaseName{});

TEST_F(VanTest, ADeadPlayerStopsTheChainAndTheVanStays) {
    g->PLAYER_CORDINATES = {1500.0f, 540.0f};
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    van->set_new_attack_properties();
    // Death comes in the middle of the first volley of six, with shots still waiting to be fired.
    ASSERT_TRUE(step_until([&] { return van->shoted_underants_q >= 2; }, 60 * 10));
    g->IS_PLAYER_DEAD = true;
    const int shot = van->shoted_underants_q;
    // A minute would be ample for the remaining shots and for a next attack, if the chain were
    // still running.
    step_seconds(60.0);
    EXPECT_EQ(van->shoted_underants_q, shot);
    EXPECT_EQ(van->attack_num, 0);
    EXPECT_FALSE(van->is_last_attack);
    EXPECT_FALSE(van->get_lunge_tween()->is_active());
    EXPECT_TRUE(van_alive());
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(main->defeated + main->stops, 0);
}

// The player is level with the Van and to its right, so a fired projectile's x must keep growing.
TEST_F(VanTest, LeavingRemovesWaitingProjectilesAndLetsFlyingOnesFly) {
    g->PLAYER_CORDINATES = {1700.0f, 432.0f};
    auto* van = add_van();
    ASSERT_TRUE(arrive(van));
    van->set_new_attack_properties();
    // Stops on the frame of the first shot; the next is 36 frames away, which leaves one flying
    // and five waiting.
    ASSERT_TRUE(step_until([&] { return van->shoted_underants_q == 1; }, 60 * 10));
    std::vector<quorvel::VanUnderpants*> flying, waiting;
    for (const auto& child : van->get_children())
        if (auto* p = dynamic_cast<quorvel::VanUnderpants*>(child.get()))
            (p->is_shoted ? flying : waiting).push_back(p);
    ASSERT_EQ(flying.size(), 1u);
    ASSERT_EQ(waiting.size(), 5u);
    // The tokens tell whether a projectile still exists without touching it through a pointer that
    // may already be dead.
    auto flying_life = flying[0]->life_token();
    std::vector<std::weak_ptr<const void>> waiting_lives;
    for (auto* p : waiting) waiting_lives.push_back(p->life_token());
    const engine::Vec2 before = flying[0]->get_global_position();

    van->van_get_out();
    // Gives the queued deletions time to be carried out.
    step(2);
    for (const auto& life : waiting_lives) EXPECT_TRUE(life.expired());
    // Has to stop the test on failure, because the next line uses the projectile's pointer.
    ASSERT_FALSE(flying_life.expired());
    EXPECT_GT(flying[0]->get_global_position().x, before.x);
    // Nothing more is formed or fired while it leaves.
    step_seconds(1.5);
    // The Van can still be read here, as less than the 3 seconds before its stop have passed.
    EXPECT_EQ(van->shoted_underants_q, 1);
}

}  // namespace
}  // namespace vantest
