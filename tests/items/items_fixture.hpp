#pragma once
// A headless run scene for the item tests: a stand-in "Main" with the catalogue, a player, a GUI and a notice
// field.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/node_2d.hpp"
#include "items/item_catalogue.hpp"
#include "items/item_spawner.hpp"
#include "items/item_spawner_host.hpp"
#include "items/items_player_view.hpp"
#include "items/note_notify_receiver.hpp"
#include "scenes/items_builder.hpp"
#include "state/global_state.hpp"
#include "support/headless_test_support.hpp"

namespace items_test {

/// The run's root as far as spawners care: the pending request and a tally of the calls back.
struct FakeRun : engine::Node2D, quorvel::ItemSpawnerHost {
    FakeRun() : engine::Node2D("Main") {}
    std::string need_type;
    std::string need_name;
    int rush_rockets_deleted = 0;
    int chasing_bomb_points = 0;
    int standard_bomb_points = 0;
    int interim_saves = 0;
    std::string get_need_item_type() const override { return need_type; }
    std::string get_need_item_name() const override { return need_name; }
    void rush_rocket_deleted() override { ++rush_rockets_deleted; }
    void add_points_for_chasing_bomb() override { ++chasing_bomb_points; }
    void add_points_for_standard_bomb() override { ++standard_bomb_points; }
    void interim_save() override { ++interim_saves; }
    // Counts as a live run does.
    void count_statistic(int& counter) override { quorvel::GlobalState::count_one(counter); }
};

/// The player as the items read it.
struct FakePlayer : engine::Node2D, quorvel::ItemsPlayerView {
    FakePlayer() : engine::Node2D("Player") {}
    bool is_player_dead = false;
    bool is_magnet_active = false;
    bool get_is_player_dead() const override { return is_player_dead; }
    bool get_is_magnet_active() const override { return is_magnet_active; }
};

/// The notifications field, counting the notices it was asked to show.
struct FakeNotifiesField : engine::Node, quorvel::NoteNotifyReceiver {
    FakeNotifiesField() : engine::Node("NotifiesField") {}
    int notes = 0;
    void show_note_notify() override { ++notes; }
};

/// A fresh G, a seeded generator and a run scene with the real catalogue, ready for spawners.
class ItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::get().set_console(false);
        engine::rng().seed(20240611);
        engine::Report::get().reset();
        dir = testsupport::make_scratch_dir("quorvel-items");
        g = std::make_unique<quorvel::GlobalState>((dir / "save.json").string());
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->CAM_POS = {960.0f, 540.0f};
        g->CAM_ZOOM = {1.0f, 1.0f};
        g->PLAYER_CORDINATES = {960.0f, 540.0f};
        g->GAME_MODE = "STORY";
        // Short delays keep the tests quick; the delay tests set their own bounds.
        g->BOMB_MAX_SPAWN_TIME = 4;
        g->BONUSES_MAX_SPAWN_TIME = 4;
    }

    void TearDown() override {
        tree.reset();
        g.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Builds the scene; call after setting G, since the catalogue applies the mode when it comes up.
    void build_scene() {
        tree = std::make_unique<engine::SceneTree>();
        auto root = std::make_unique<FakeRun>();
        main = root.get();
        item_catalogue = main->add(build_item_catalogue());
        player = main->make_child<FakePlayer>();
        auto* gui = main->make_child<engine::CanvasLayer>("GUI");
        auto* layer = gui->make_child<engine::CanvasLayer>("NotifyLayer");
        notes = layer->make_child<FakeNotifiesField>();
        tree->root()->add_child(std::move(root));
    }

    /// Adds a spawner for a request, as the run does.
    quorvel::ItemSpawner* spawn(const std::string& type, const std::string& name) {
        if (!tree) build_scene();
        main->need_type = type;
        main->need_name = name;
        return main->add(build_item_spawner(quorvel::spawner_variant_for(type, name), layout));
    }

    /// Steps whole frames of 1/60 s with one physics step each.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->frame(1.0 / 60.0, 1);
    }

    /// Steps until the spawner's item is live (at most `limit` frames); false when it never was.
    bool step_until_live(quorvel::ItemSpawner* s, int limit = 60 * 40) {
        auto life = s->life_token();
        for (int i = 0; i < limit; ++i) {
            if (life.expired()) return false;
            if (s->is_item_spawned) return true;
            step();
        }
        return !life.expired() && s->is_item_spawned;
    }

    /// Steps until the spawner's next state check is at least two frames away, so a test can watch one frame
    /// alone.
    void clear_of_state_check(quorvel::ItemSpawner* s) {
        for (int i = 0; i < 60 && s->get_state_checker()->time_left() < 2.5 / 60.0; ++i) step();
    }

    /// The report's count of one item name and counter.
    static int report_count(const std::string& item, const std::string& counter) {
        const auto& items = engine::Report::get().items();
        auto it = items.find(item);
        if (it == items.end()) return 0;
        auto c = it->second.find(counter);
        return c == it->second.end() ? 0 : c->second;
    }

    std::filesystem::path dir;
    std::unique_ptr<quorvel::GlobalState> g;
    std::unique_ptr<engine::SceneTree> tree;
    FakeRun* main = nullptr;
    quorvel::ItemCatalogue* item_catalogue = nullptr;
    FakePlayer* player = nullptr;
    FakeNotifiesField* notes = nullptr;
    ItemSpawnerLayout layout;
};

}  // namespace items_test
