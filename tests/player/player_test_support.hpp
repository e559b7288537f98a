#pragma once
// A headless run tree for the player tests: a fresh G, a stand-in "Main" with the remarks area, items to
// touch.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "engine/core/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "player/compliments_receiver.hpp"
#include "player/magnet_target.hpp"
#include "player/moving_hazard.hpp"
#include "player/player.hpp"
#include "player/player_host.hpp"
#include "scenes/player_builder.hpp"
#include "state/global_state.hpp"

namespace playertest {

/// The remarks area at "Main/GUI/ComplimentsLayer/ComplimentsSystem": it records every request.
class FakeCompliments : public engine::Node, public quorvel::ComplimentsReceiver {
  public:
    FakeCompliments() : engine::Node("ComplimentsSystem") {}
    void show_compliment(const std::string& type, int points) override { shown.emplace_back(type, points); }
    std::vector<std::pair<std::string, int>> shown;
};

/// The run's root as the player needs it: dodge points and a score.
class FakeRun : public engine::Node2D, public quorvel::PlayerHost {
  public:
    FakeRun() : engine::Node2D("Main") {
        auto* gui = make_child<engine::Node>("GUI");
        auto* layer = gui->make_child<engine::Node>("ComplimentsLayer");
        compliments = layer->make_child<FakeCompliments>();
    }
    void add_points(int value) override { points.push_back(value); }
    int get_points_for_dodge() const override { return points_for_dodge; }

    int points_for_dodge = 5;
    std::vector<int> points;
    FakeCompliments* compliments = nullptr;
};

/// A flying item: the parent of a named area, which the magnet may mark.
class FakeItem : public engine::Node2D, public quorvel::MagnetTarget {
  public:
    FakeItem() : engine::Node2D("Spawner") {}
    void set_is_item_in_magnet(bool on) override { is_item_in_magnet = on; }
    bool is_item_in_magnet = false;
};

/// A hazard's area that knows its own velocity, like the Van's projectiles.
class MovingArea : public engine::Area2D, public quorvel::MovingHazard {
  public:
    explicit MovingArea(std::string name) : engine::Area2D(std::move(name)) {}
    engine::Vec2 get_velocity() const override { return velocity; }
    engine::Vec2 velocity;
};

/// A tree with its own G (saving into a scratch folder), a stand-in Run and the player built by its builder.
class PlayerTree : public ::testing::Test {
  protected:
    PlayerTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-player");
        testsupport::quiet_engine(log, {.seed = 11, .null_mixer = false});
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir_ + "/save.json")));
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->CAM_POS = {960.0f, 540.0f};
        g->CAM_ZOOM = {1.0f, 1.0f};
        // Long enough that the drain never ends a test that is not about it.
        g->PLAYER_LIVETIME = 600.0;
    }
    ~PlayerTree() override {
        testsupport::settle_engine();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Builds "Main" and the player under it; G should be set up before this, as the run does.
    quorvel::Player* spawn(const PlayerLayout& layout = {}) {
        main = static_cast<FakeRun*>(tree.root()->add_child(std::make_unique<FakeRun>()));
        player = main->add(build_player(layout));
        player->underpants_hit.connect(
            [this](engine::Area2D* a) { events.push_back("underpants_hit:" + a->get_name()); });
        player->charged_underpants_hit.connect(
            [this](engine::Area2D* a) { events.push_back("charged_underpants_hit:" + a->get_name()); });
        player->van_underpants_hit.connect(
            [this](engine::Area2D* a) { events.push_back("van_underpants_hit:" + a->get_name()); });
        player->van_wheel_hit.connect([this] { events.push_back("van_wheel_hit"); });
        player->X2_hit.connect([this](engine::Area2D* a) { events.push_back("X2_hit:" + a->get_name()); });
        player->shield_hit.connect(
            [this](engine::Area2D* a) { events.push_back("shield_hit:" + a->get_name()); });
        player->magnet_hit.connect(
            [this](engine::Area2D* a) { events.push_back("magnet_hit:" + a->get_name()); });
        player->bomb_hit.connect(
            [this](engine::Area2D* a) { events.push_back("bomb_hit:" + a->get_name()); });
        player->laser_hit.connect([this] { events.push_back("laser_hit"); });
        player->refresh_bonuses_quantity.connect([this] { events.push_back("refresh_bonuses_quantity"); });
        player->dialog_pos_setted.connect([this] { events.push_back("dialog_pos_setted"); });
        player->dead_signal.connect([this] { events.push_back("dead"); });
        return player;
    }

    /// An item under "Main" whose area of that name sits at `at` with a radius of 20.
    FakeItem* add_item(const std::string& area_name, engine::Vec2 at) {
        auto* item = main->make_child<FakeItem>();
        item->position = at;
        auto* area = item->make_child<engine::Area2D>(area_name);
        area->make_child<engine::CollisionShape2D>()->shape = engine::Shape2D::circle(20.0f);
        return item;
    }

    /// Runs `n` headless frames.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.frame(1.0 / 60, 1);
    }
    /// Queues a key going down or up (an auto-repeat when `echo`).
    void key(const std::string& name, bool pressed, bool echo = false) {
        tree.push_input(std::make_unique<engine::InputEventKey>(name, pressed, echo));
    }
    /// Remarks the remarks area received, in order.
    const std::vector<std::pair<std::string, int>>& remarks() const { return main->compliments->shown; }
    /// Number of log lines equal to the text.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : log) n += l == text;
        return n;
    }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    FakeRun* main = nullptr;
    quorvel::Player* player = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> log;

  private:
    std::string dir_;
};

}  // namespace playertest
