// The item catalogue: random resolution, delays, mode factors, the graphics level and built items.

#include <map>
#include <string>
#include <vector>

#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "items/rocket_alert.hpp"
#include "items_fixture.hpp"

namespace items_test {
namespace {

using AllItemsTest = ItemsTest;

// Shares of each resolved name over many requests, with the global state a case sets.
struct RandomCase {
    // Printed with each failure, since all cases run through the same loop.
    const char* label;
    const char* type;
    // A plain function pointer, so the lambdas cannot capture anything and are handed the global
    // state as an argument.
    void (*setup)(quorvel::GlobalState&);
    std::map<std::string, double> expected_share;  // names absent from the map must never come
};

// Draws many random items per case and compares how often each name came with its share. The odds
// are read from the global state when a request is made, because each setup runs after the
// catalogue has been built.
TEST_F(AllItemsTest, RandomResolvesByTheOddsOfEachCondition) {
    const std::vector<RandomCase> cases = {
        {"golden underpants are always charged",
         "Underpants",
         [](quorvel::GlobalState& g) { g.CHARGED_UNDERPANTS_PROB = 100; },
         {{"Charged_Underpants", 1.0}}},
        {"one percent charged",
         "Underpants",
         [](quorvel::GlobalState& g) { g.CHARGED_UNDERPANTS_PROB = 1; },
         {{"Standard_Underpants", 0.99}, {"Charged_Underpants", 0.01}}},
        {"ten percent charged",
         "Underpants",
         [](quorvel::GlobalState& g) { g.CHARGED_UNDERPANTS_PROB = 10; },
         {{"Standard_Underpants", 0.90}, {"Charged_Underpants", 0.10}}},
        {"bombs with no chasing bomb alive",
         "Bombs",
         [](quorvel::GlobalState& g) { g.ROCKETS_QUANTITY = 0; },
         {{"Standard_Bomb", 0.67}, {"Chasing_Bomb", 0.33}}},
        {"one chasing bomb alive bars another",
         "Bombs",
         [](quorvel::GlobalState& g) { g.ROCKETS_QUANTITY = 1; },
         {{"Standard_Bomb", 1.0}}},
        {"bonuses at a low multiplier",
         "Bonuses",
         [](quorvel::GlobalState& g) { g.SCORE_MULTIPLIER = 2; },
         {{"X2", 0.50}, {"Shield", 0.25}, {"Magnet", 0.25}}},
        {"bonuses at multiplier four",
         "Bonuses",
         [](quorvel::GlobalState& g) { g.SCORE_MULTIPLIER = 4; },
         {{"Shield", 0.75}, {"Magnet", 0.25}}},
        {"bonuses during the boss fight",
         "Bonuses",
         [](quorvel::GlobalState& g) {
             // The multiplier is low, which would allow X2 by itself, so its absence here must
             // come from the boss fight.
             g.SCORE_MULTIPLIER = 1;
             g.VAN_FIGHT_STARTED = true;
         },
         {{"Shield", 0.75}, {"Magnet", 0.25}}},
    };
    // For a share of one half, 3000 draws have a standard deviation of about 0.009, so the
    // tolerance of 0.03 is more than three of them.
    constexpr int k_draws = 3000;
    for (const RandomCase& c : cases) {
        SCOPED_TRACE(c.label);
        build_scene();
        std::map<std::string, int> seen;
        // The comma operator runs the setup first and then reads the count that the setup left
        // behind.
        const int rockets_before = (c.setup(*g), g->ROCKETS_QUANTITY);
        for (int i = 0; i < k_draws; ++i) {
            g->ROCKETS_QUANTITY = rockets_before;  // a chasing bomb handed out would change the odds
            auto item = item_catalogue->get_item(c.type, "Random");
            ASSERT_NE(item, nullptr);
            // The name is the resolved one of the latest request, such as Standard_Bomb, and not
            // the word Random that was asked for.
            ++seen[item_catalogue->get_name()];
        }
        // Two passes are needed: this one catches names that must not come, the next one compares
        // the shares of those that must.
        for (const auto& [name, count] : seen)
            EXPECT_TRUE(c.expected_share.count(name)) << name << " came " << count << " times";
        // Indexing a name that was never drawn inserts a zero, so a missing item fails as a share
        // of 0.
        for (const auto& [name, share] : c.expected_share)
            EXPECT_NEAR(seen[name] / static_cast<double>(k_draws), share, 0.03) << name;
        // The global state outlives the case, and the flag would change the bonus odds of a case
        // added after this one.
        g->VAN_FIGHT_STARTED = false;
    }
}

TEST_F(AllItemsTest, ChasingBombRaisesTheRocketCountByNameAndAtRandom) {
    build_scene();
    g->ROCKETS_QUANTITY = 0;
    // The returned bomb is not kept, yet the count goes up, so it is the handing out that raises
    // it.
    item_catalogue->get_item("Bombs", "Chasing_Bomb");
    EXPECT_EQ(g->ROCKETS_QUANTITY, 1);
    item_catalogue->get_item("Bombs", "Standard_Bomb");
    EXPECT_EQ(g->ROCKETS_QUANTITY, 1);
    int chasing = 0;
    for (int i = 0; i < 200; ++i) {
        // Set back before each draw, so one chasing bomb gives exactly 6. At a count of 5 the
        // random draw must still yield chasing bombs, unlike the count of 1 in the odds test,
        // where none may come.
        g->ROCKETS_QUANTITY = 5;
        item_catalogue->get_item("Bombs", "Random");
        if (item_catalogue->get_name() == "Chasing_Bomb") {
            ++chasing;
            EXPECT_EQ(g->ROCKETS_QUANTITY, 6);
        } else {
            EXPECT_EQ(g->ROCKETS_QUANTITY, 5);
        }
    }
    // Makes sure that the branch for chasing bombs was really taken at least once.
    EXPECT_GT(chasing, 0);
}

// Delay bounds for a maximum: at least four seconds, or between a lower maximum and four.
struct DelayCase {
    int bomb_max;
    int bonus_max;
    // The lower bound is the smaller of 4 and the maximum, the upper bound the larger. A maximum
    // of 30 gives 4 to 30, 6 gives 4 to 6, and 0 gives 0 to 4.
    double bomb_lo, bomb_hi, bonus_lo, bonus_hi;
};

// A request through get_item draws new delays, while get_dict just reads the records, so the reads
// between two requests must agree with each other.
TEST_F(AllItemsTest, DelaysAreSharedWithinARefreshAndDrawnAfreshForEachRequest) {
    const std::vector<DelayCase> cases = {
        {30, 35, 4.0, 30.0, 4.0, 35.0},
        {0, 31, 0.0, 4.0, 4.0, 31.0},  // level 0 holds the bomb bound as 0
        {6, 25, 4.0, 6.0, 4.0, 25.0},
        {4, 4, 4.0, 4.0, 4.0, 4.0},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE("bomb max " + std::to_string(c.bomb_max) + ", bonus max " + std::to_string(c.bonus_max));
        // Both maxima are set before the scene is built, so the first refresh already draws from
        // this case's bounds.
        g->BOMB_MAX_SPAWN_TIME = c.bomb_max;
        g->BONUSES_MAX_SPAWN_TIME = c.bonus_max;
        build_scene();
        std::vector<double> bomb_delays, bonus_delays;
        for (int i = 0; i < 40; ++i) {
            // A request for a bonus redraws the bomb delays as well, which is why one call per
            // round is enough for both lists.
            item_catalogue->get_item("Bonuses", "X2");
            const double bonus = item_catalogue->get_dict("Bonuses", "X2").Spawn_Delay_Time;
            const double bomb = item_catalogue->get_dict("Bombs", "Standard_Bomb").Spawn_Delay_Time;
            // The bonuses share one draw per refresh, so the delay does not depend on which of
            // them is asked for.
            EXPECT_EQ(item_catalogue->get_dict("Bonuses", "Shield").Spawn_Delay_Time, bonus);
            EXPECT_EQ(item_catalogue->get_dict("Bonuses", "Magnet").Spawn_Delay_Time, bonus);
            EXPECT_EQ(item_catalogue->get_dict("Bombs", "Chasing_Bomb").Spawn_Delay_Time, bomb);
            EXPECT_GE(bomb, c.bomb_lo);
            EXPECT_LE(bomb, c.bomb_hi);
            EXPECT_GE(bonus, c.bonus_lo);
            EXPECT_LE(bonus, c.bonus_hi);
            bomb_delays.push_back(bomb);
            bonus_delays.push_back(bonus);
        }
        // Fixed delays never move; the others differ from one request to the next.
        EXPECT_EQ(item_catalogue->get_dict("Bombs", "Invasion_Bomb").Spawn_Delay_Time, 0.1);
        EXPECT_EQ(item_catalogue->get_dict("Underpants", "Standard_Underpants").Spawn_Delay_Time, 0.001);
        // With a maximum of 4 the range shrinks to a single value, and two draws could not differ.
        if (c.bomb_lo < c.bomb_hi) {
            EXPECT_NE(bomb_delays[0], bomb_delays[1]);
        }
        if (c.bonus_lo < c.bonus_hi) {
            EXPECT_NE(bonus_delays[0], bonus_delays[1]);
        }
    }
}

// The mode factors of a game mode and the invasion and rush values they lead to.
struct ModeCase {
    const char* mode;
    // The four factors that the case puts into the global state.
    double invasion_time, invasion_spawn, invasion_speed, rush_speed;
    // What the records must hold once those factors have been applied to their base values.
    double invasion_livetime, invasion_spawn_time, invasion_bomb_speed, rush_rocket_speed, charged_spawn_time;
};

TEST_F(AllItemsTest, ModeFactorsApplyOncePerCatalogue) {
    const std::vector<ModeCase> cases = {
        {"STORY", 1, 1, 1, 1, 9.5, 3.0, 650, 650, 1.5},
        {"GOLDEN", 0.8, 0.7, 1.25, 1.45, 7.6, 2.1, 812.5, 942.5, 0.1},
        {"EVENTS", 0.8, 0.55, 0.95, 1.25, 7.6, 1.65, 617.5, 812.5, 1.5},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        g->GAME_MODE = c.mode;
        g->INVASION_TIME_MULT = c.invasion_time;
        g->INVASION_BOMB_SPAWN_TIME_MULT = c.invasion_spawn;
        g->INVASION_BOMB_SPEED_MULT = c.invasion_speed;
        g->RUSH_ROCKET_SPEED_MULT = c.rush_speed;
        build_scene();
        // Both the request and the direct call may apply the factors again. If they built on the
        // last result, the GOLDEN livetime would go from 7.6 to 6.08 on the second application, so
        // the rounds after the first are the ones that matter.
        for (int round = 0; round < 3; ++round) {
            item_catalogue->get_item("Bombs", "Invasion_Bomb");
            item_catalogue->set_mode_settings();
            const quorvel::ItemRecord& inv = item_catalogue->get_dict("Bombs", "Invasion_Bomb");
            EXPECT_NEAR(inv.Livetime, c.invasion_livetime, 1e-9);
            EXPECT_NEAR(inv.Spawn_Time, c.invasion_spawn_time, 1e-9);
            EXPECT_NEAR(inv.Speed, c.invasion_bomb_speed, 1e-9);
            // The base range is 1, so the record holds the bare factor.
            EXPECT_NEAR(inv.Speed_Range, c.invasion_speed, 1e-9);
            const quorvel::ItemRecord& rocket = item_catalogue->get_dict("Bombs", "Rush_Rocket");
            EXPECT_NEAR(rocket.Speed, c.rush_rocket_speed, 1e-9);
            EXPECT_NEAR(rocket.Speed_Range, c.rush_speed, 1e-9);
            // This value follows the mode itself and none of the four factors: 0.1 in GOLDEN and
            // 1.5 in the other two.
            EXPECT_NEAR(item_catalogue->get_dict("Underpants", "Charged_Underpants").Spawn_Time,
                        c.charged_spawn_time, 1e-9);
            // The catalogue also keeps these two values in fields of its own, and they must stay
            // equal to the record.
            EXPECT_NEAR(item_catalogue->invasion_bomb_livetime, c.invasion_livetime, 1e-9);
            EXPECT_NEAR(item_catalogue->invasion_bomb_spawn_time, c.invasion_spawn_time, 1e-9);
        }
    }
}

TEST_F(AllItemsTest, GraphicsLevelScalesTemplatesFromTheirDesignedValues) {
    build_scene();
    const char* name = "UnderpantsExplosionParticles";
    engine::Particles2D* tmpl = item_catalogue->get_particles_template(name);
    ASSERT_NE(tmpl, nullptr);
    // Read before any level is set, as the base that each expected amount below is worked out
    // from.
    const int designed = item_catalogue->designed_amount(name);
    const float designed_scale = tmpl->scale_amount;
    // An amount above 2 keeps the three levels apart: with 3, the low level truncates 1.2 to 1,
    // the middle one gives 3 and the high one 6.
    ASSERT_GT(designed, 2);
    // Returns the number and not the emitter, because the item built here is gone when the lambda
    // returns. Child 3 is the explosion emitter, as the composition table below lists it.
    auto built_burst = [&] {
        auto item = item_catalogue->get_item("Underpants", "Standard_Underpants");
        return dynamic_cast<engine::Particles2D*>(item->get_child(3))->get_amount();
    };
    // Built before the level is changed, and held until the end to show that later changes do not
    // reach it.
    auto flying = item_catalogue->get_item("Underpants", "Standard_Underpants");
    struct Level {
        int level;
        int amount;
        float scale;
    };
    // The order puts the high level right after the low one. With 50 designed particles the
    // amounts are 20, 100 and 50, whereas doubling the current amount would give 40 instead of
    // 100. Only the low level enlarges the particles.
    const std::vector<Level> levels = {{0, static_cast<int>(designed * 0.4), designed_scale * 1.5f},
                                       {2, designed * 2, designed_scale},
                                       {1, designed, designed_scale}};
    // Further passes return to the low level from the middle one and would show any drift that
    // builds up.
    for (int pass = 0; pass < 3; ++pass) {
        for (const Level& l : levels) {
            SCOPED_TRACE("level " + std::to_string(l.level));
            item_catalogue->set_particles_q(l.level);
            // The template changes at once, before any item is requested.
            EXPECT_EQ(tmpl->get_amount(), l.amount);
            EXPECT_FLOAT_EQ(tmpl->scale_amount, l.scale);
            // The settings keep the chosen level in G, which every refresh applies again.
            g->GRAPHICS_LEVEL = l.level;
            // Building an item refreshes the catalogue, which applies the level in g again. With
            // the old level still there, the burst would come out with the wrong amount.
            EXPECT_EQ(built_burst(), l.amount);
        }
    }
    // Items already flying keep what they were built with.
    EXPECT_EQ(dynamic_cast<engine::Particles2D*>(flying->get_child(3))->get_amount(), designed);
    // Every emitter keeps at least one particle.
    for (const char* n : quorvel::ItemCatalogue::k_particle_names) {
        // The low level is the critical one: an emitter designed with 2 particles would truncate
        // from 0.8 to 0.
        item_catalogue->set_particles_q(0);
        EXPECT_GE(item_catalogue->get_particles_template(n)->get_amount(), 1) << n;
    }
}

// The built item of a request: its name and the templates its children were copied from, in order.
struct CompositionCase {
    const char* type;
    const char* name;
    // The node's name is not the catalogue name: Standard_Bomb and Invasion_Bomb are both built as
    // Bomb.
    const char* node_name;
    // The order matters, because items are read by child index, here and in the graphics test.
    std::vector<std::string> children;
};

// The same template may appear twice in an item, once for its arrival and once at the end, so the
// check goes by position and not by looking a name up.
TEST_F(AllItemsTest, BuiltItemsCarryTheirChildrenInTheirPlaces) {
    const std::vector<CompositionCase> cases = {
        {"Underpants",
         "Standard_Underpants",
         "StandardUnderpants",
         {"AnimatedSprite", "CollisionShape2D", "UnderpantsSpawnParticles", "UnderpantsExplosionParticles",
          "UnderpantsPhantomParticles", "UnderpantsExplosionParticles"}},
        {"Underpants",
         "Charged_Underpants",
         "ChargedUnderpants",
         {"AnimatedSprite", "CollisionShape2D", "ChargedUnderpantsSpawnParticles",
          "ChargedUnderpantsExplosionParticles", "ChargedUnderpantsPhantomParticles",
          "ChargedUnderpantsParticles", "ChargedUnderpantsExplosionParticles"}},
        {"Bonuses",
         "Shield",
         "Shield",
         {"AnimatedSprite", "CollisionShape2D", "BonusesSpawnParticles", "BonusesSpawnEndParticles",
          "BonusesSpawnEndParticles"}},
        {"Bombs",
         "Standard_Bomb",
         "Bomb",
         {"AnimatedSprite", "CollisionShape2D", "ItemsSpawnParticles", "BombsSpawnEndParticles", "BombLights",
          "BombsSpawnEndParticles"}},
        {"Bombs",
         "Invasion_Bomb",
         "Bomb",
         {"AnimatedSprite", "CollisionShape2D", "InvasionBombSpawnParticles", "BombsSpawnEndParticles",
          "BombLights", "BombsSpawnEndParticles"}},
        {"Bombs",
         "Chasing_Bomb",
         "ChasingBomb",
         {"AnimatedSprite", "CollisionShape2D", "ItemsSpawnParticles", "BombsSpawnEndParticles",
          "ChasingBombParticles", "BombsSpawnEndParticles"}},
        {"Bombs",
         "Rush_Rocket",
         "RushRocket",
         {"AnimatedSprite", "CollisionShape2D", "ChasingBombParticles"}},
    };
    build_scene();
    for (const CompositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = item_catalogue->get_item(c.type, c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->get_name(), c.node_name);
        // Fatal, because the loop below indexes the expected list by child number and must not run
        // past its end.
        ASSERT_EQ(item->get_child_count(), static_cast<int>(c.children.size()));
        for (int i = 0; i < item->get_child_count(); ++i)
            EXPECT_NE(item->get_child(i)->get_name().find(c.children[i]), std::string::npos)
                << "child " << i << " is " << item->get_child(i)->get_name();
        auto* shape = dynamic_cast<engine::CollisionShape2D*>(item->get_child(1));
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->is_disabled()) << "the spawner enables the shape when the item goes live";
        // Only the spawn cloud emits by itself; everything else waits for the spawner.
        for (int i = 2; i < item->get_child_count(); ++i) {
            // Bomb lights are an animated sprite among the emitters, so the cast gives null for
            // them and they are skipped.
            auto* p = dynamic_cast<engine::Particles2D*>(item->get_child(i));
            if (!p) continue;
            // The rush rocket has no spawn cloud. Its child 2 is the exhaust, which must wait like
            // the rest.
            const bool is_spawn_cloud = i == 2 && std::string(c.name) != "Rush_Rocket";
            EXPECT_EQ(p->emitting, is_spawn_cloud) << p->get_name();
        }
        // Of the items in the table, just the standard and invasion bombs have an animated sprite
        // in this place. An emitter there makes the cast give null.
        if (auto* lights = dynamic_cast<engine::AnimatedSprite*>(item->get_child(4))) {
            EXPECT_TRUE(lights->is_playing()) << "the bomb's lights blink";
        }
    }
}

TEST_F(AllItemsTest, ExhaustSitsBehindTheRocketAndTheRestOnTheCentre) {
    build_scene();
    auto rocket = item_catalogue->get_item("Bombs", "Rush_Rocket");
    // The exhaust is child 2 on the rush rocket but child 4 on the chasing bomb further down,
    // since the latter also carries its spawn emitters.
    auto* exhaust = dynamic_cast<engine::Node2D*>(rocket->get_child(2));
    EXPECT_EQ(exhaust->position, (engine::Vec2{550.0f, 0.0f}));
    // Moving a template never shifts what the next refresh hands out.
    item_catalogue->get_particles_template("BombsSpawnEndParticles")->position = {40.0f, 40.0f};
    auto bomb = item_catalogue->get_item("Bombs", "Standard_Bomb");
    // Starts after the sprite and the collision shape, which are children 0 and 1.
    for (int i = 2; i < bomb->get_child_count(); ++i)
        EXPECT_EQ(dynamic_cast<engine::Node2D*>(bomb->get_child(i))->position, (engine::Vec2{})) << i;
    auto again = item_catalogue->get_item("Bombs", "Chasing_Bomb");
    EXPECT_EQ(dynamic_cast<engine::Node2D*>(again->get_child(4))->position, (engine::Vec2{550.0f, 0.0f}));
}

TEST_F(AllItemsTest, UnderpantsLookFollowsTheChillMode) {
    for (const auto& [mode, animation] : std::vector<std::pair<std::string, std::string>>{
             {"CHILL", "chill"}, {"STORY", "standard"}, {"GOLDEN", "standard"}}) {
        SCOPED_TRACE(mode);
        g->GAME_MODE = mode;
        // Built anew for each mode, after the mode is set, so the catalogue sees it from the
        // start.
        build_scene();
        auto item = item_catalogue->get_item("Underpants", "Standard_Underpants");
        EXPECT_EQ(dynamic_cast<engine::AnimatedSprite*>(item->get_child(0))->get_animation(), animation);
    }
}

TEST_F(AllItemsTest, TemplatesFormTheirGroupsAndInvasionBombsLookLikeBombs) {
    build_scene();
    // Five matches the two underpants and three bonuses requested by name in these tests, and four
    // matches the four kinds of bomb.
    EXPECT_EQ(tree->get_nodes_in_group("Friendly").size(), 5u);
    EXPECT_EQ(tree->get_nodes_in_group("Agressive").size(), 4u);
    const auto particles = tree->get_nodes_in_group("Particles");
    // Fatal, since the loop below uses the same index for both lists.
    ASSERT_EQ(particles.size(), quorvel::ItemCatalogue::k_particle_names.size());
    // The group must keep the order of the name list as well as its contents.
    for (size_t i = 0; i < particles.size(); ++i)
        EXPECT_EQ(particles[i]->get_name(), quorvel::ItemCatalogue::k_particle_names[i]);
    auto invasion = item_catalogue->get_item("Bombs", "Invasion_Bomb");
    EXPECT_NE(invasion->get_name().find("Bomb"), std::string::npos);
    // Code that recognises a bomb by its node name therefore treats both kinds alike.
    EXPECT_EQ(invasion->get_name(), item_catalogue->get_item("Bombs", "Standard_Bomb")->get_name());
    auto alert = item_catalogue->get_rocket_alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->autoplay);
}

}  // namespace
}  // namespace items_test
