// Once a run is banked at the death nothing may change what it scored: not an event that was still on, not a
// hazard's life running out, not a catch or a dodge reported late, not a mission or a statistic.

#include <functional>

#include "engine/core/timer.hpp"
#include "items/laser.hpp"
#include "items/laser_divider.hpp"
#include "run_fixture.hpp"

using runtest::RunTree;

namespace {

// Everything a run can add to: its score, the cash and totals, the statistics, missions and opened modes.
const char* const k_tallies[] = {
    "CURRENT_SCORE",      "CASH",
    "TOTAL_SCORE",        "HIGH_SCORE",
    "TOTAL_UNDERPANTS",   "TOTAL_X2",
    "TOTAL_SHIELDS",      "TOTAL_MAGNETS",
    "TOTAL_BOMBS",        "TOTAL_ROCKETS",
    "TOTAL_INVASIONS",    "TOTAL_RUSHES",
    "TOTAL_LASERS",       "TOTAL_VANS",
    "TOTAL_DEATHS",       "TOTAL_GAMES",
    "TOTAL_FLEX_EFFECTS", "TOTAL_USED_MAGNETS",
    "TOTAL_USED_SHIELDS", "MISSIONS_LIST",
    "OPENED_GAMEMODES",
};

class AfterDeath : public RunTree {
  protected:
    quorvel::GlobalState::Json tallies() const {
        auto out = quorvel::GlobalState::Json::object();
        for (const char* name : k_tallies) out[name] = g->get(name);
        // Of the missions, only which are done: a row below lowers a target.
        for (auto& [key, mission] : out["MISSIONS_LIST"].items()) mission = mission.value("Is_Done", false);
        return out;
    }
    engine::Timer& timer(const char* name) { return *main().get_node<engine::Timer>(name); }
    // Steps until `done` holds, at most a minute of frames.
    void step_until(const std::function<bool()>& done) {
        for (int i = 0; i < 3600 && !done(); ++i) step();
    }
};

struct PathCase {
    const char* what;
    std::function<void()> while_alive;  // sets the path up before the death
    std::function<void()> after_death;  // drives it to where it used to pay
};

TEST_F(AfterDeath, NoPathAddsToARunOnceItIsBanked) {
    const PathCase cases[] = {
        {"a laser divider that ends after the death", [&] { timer("LaserDividerStartTimer").timeout.emit(); },
         [&] { step_until([&] { return !g->LASER_DIVISION_STARTED; }); }},
        {"a rocket rush whose rockets are gone after the death",
         [&] { timer("RocketRushStartTimer").timeout.emit(); },
         [&] {
             for (int i = 0; i < main().ROCKET_RUSH_ROCKET_QUANTITY; ++i) main().rush_rocket_deleted();
         }},
        {"a bomb invasion whose last timer runs out after the death",
         [&] { timer("BombInvasionStartTimer").timeout.emit(); },
         [&] { timer("FullInvasionStopTimer").timeout.emit(); }},
        {"a Van fight that ends after the death", [&] { main().start_van_fight(); },
         [&] {
             main().stop_van_fight();
             timer("FullVanFightStopTimer").timeout.emit();
         }},
        {"a flex effect that blinks out after the death", [&] { main().flex_effect_on(); },
         [&] { step_until([&] { return !g->FLEX_EFFECT_STARTED; }); }},
        {"bombs whose lives run out after the death", [] {},
         [&] {
             main().add_points_for_standard_bomb();
             main().add_points_for_chasing_bomb();
         }},
        {"items in flight that expire after the death", [&] { main().set_new_item(); },
         [&] { step_until([&] { return spawners_of("Underpants") == 0; }); }},
        {"a catch reported in the step of the death", [] {},
         [&] {
             player().underpants_hit.emit(body("StandardUnderpants"));
             player().charged_underpants_hit.emit(body("ChargedUnderpants"));
             player().X2_hit.emit(body("X2"));
             player().magnet_hit.emit(body("Magnet"));
             player().shield_hit.emit(body("Shield"));
         }},
        {"a dodge reported after the death", [] {},
         [&] { main().add_points(main().get_points_for_dodge()); }},
        {"a mission whose target is met after the death", [] {},
         [&] {
             g->MISSIONS_LIST["POINTS_1"]["Quantity"] = 0;
             main().check_is_mission_done("POINTS_1");
         }},
    };
    for (const PathCase& c : cases) {
        g->TOTAL_SCORE = 9000;  // every event and mode on offer
        g->DEATHS_QUANTITY = 0;
        open_run();
        start_play();
        c.while_alive();
        step();
        player().kill();
        const auto banked = tallies();
        c.after_death();
        step(120);
        const auto after = tallies();
        for (const char* name : k_tallies) EXPECT_EQ(after[name], banked[name]) << c.what << ": " << name;
        // Nor does anything lead on to a next event or a Van behind the end panel.
        EXPECT_TRUE(timer("StartAllTimers").is_stopped() || timer("StartAllTimers").is_paused()) << c.what;
        EXPECT_TRUE(timer("VanFightStart").is_stopped() || timer("VanFightStart").is_paused()) << c.what;
    }
}

// The same paths still pay while the player lives, so the table above checks the gate, not dead code.
TEST_F(AfterDeath, TheLaserDividerStillPaysASurvivor) {
    g->TOTAL_SCORE = 9000;
    open_run();
    start_play();
    player().invulnerable = true;  // the beam may sweep through him
    timer("LaserDividerStartTimer").timeout.emit();
    const int before = g->CURRENT_SCORE;
    const int lasers = g->TOTAL_LASERS;
    step_until([&] { return !g->LASER_DIVISION_STARTED; });
    ASSERT_FALSE(g->LASER_DIVISION_STARTED);
    EXPECT_GE(g->CURRENT_SCORE, before + main().LASER_POINTS);
    EXPECT_EQ(g->TOTAL_LASERS, lasers + 1);
    EXPECT_FALSE(timer("StartAllTimers").is_stopped());
}

}  // namespace
