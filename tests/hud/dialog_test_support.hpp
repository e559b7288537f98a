#pragma once
// A headless run scene for the dialog tests: a fresh G, D and SOUNDS, a stand-in "Main" that records what the
// dialog tells it, the real HUD with the dialog in its "DialogSystemLayer", the real player with the run
// camera, and the real Van when a test asks for it.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_test_support.hpp"

#include "audio/sounds.hpp"
#include "boss/van.hpp"
#include "boss/van_fight.hpp"
#include "boss/van_fight_host.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/translations.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "hud/dialog_system.hpp"
#include "hud/dialog_system_host.hpp"
#include "hud/run_hud.hpp"
#include "hud/run_hud_host.hpp"
#include "player/player.hpp"
#include "player/player_host.hpp"
#include "scenes/dialog_builder.hpp"
#include "scenes/gui_builder.hpp"
#include "scenes/notifies_builder.hpp"
#include "scenes/player_builder.hpp"
#include "scenes/run_camera_builder.hpp"
#include "scenes/van_builder.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace dialogtest {

/// The run's root as the HUD, the player, the Van and the dialog need it; it records the dialog's calls.
class FakeRun : public engine::Node2D,
                public quorvel::RunHudHost,
                public quorvel::PlayerHost,
                public quorvel::VanFightHost,
                public quorvel::DialogSystemHost {
  public:
    FakeRun() : engine::Node2D("Main") {}
    void add_cash_and_save_score() override {}
    void reset_mult_for_reset() override {}
    void add_points(int) override {}
    int get_points_for_dodge() const override { return 5; }
    void _on_VanTesting_spawned() override {}
    void _on_VanTesting_defeated() override {}
    void stop_van_fight() override {}
    void _on_DialogSystem_dialog_end(const std::string& dialog_name) override {
        dialog_ends.push_back(dialog_name);
        dialog_started_flag_at_end = quorvel::G().VAN_DIALOG_STARTED;
    }
    void energy_barrier_visibility_control(bool state) override { barrier_states.push_back(state); }

    /// Every `dialog_end`, in order.
    std::vector<std::string> dialog_ends;
    /// `G.VAN_DIALOG_STARTED` as the run saw it when the last dialog ended.
    bool dialog_started_flag_at_end = true;
    /// Every force-field request, in order.
    std::vector<bool> barrier_states;
};

/// A tree with its own G, D, SOUNDS on the null mixer, the dialog's texts in both languages and a quiet log.
class DialogTree : public ::testing::Test {
  protected:
    DialogTree() {
        dir_ = testsupport::make_scratch_dir("quorvel-dialog");
        testsupport::quiet_engine(log, {.seed = 11});
        engine::Report::get().reset();
        engine::Report::get().begin([this] { return tree.frame_count(); });
        g = static_cast<quorvel::GlobalState*>(
            tree.add_autoload(std::make_unique<quorvel::GlobalState>(dir_ + "/save.json")));
        tree.add_autoload(std::make_unique<quorvel::Difficulty>());
        sounds = static_cast<quorvel::Sounds*>(tree.add_autoload(std::make_unique<quorvel::Sounds>()));
        // Short generated sounds stand in for the built files, so a sound's playing can be watched.
        for (auto& [key, player] : sounds->EFFECTS) {
            std::vector<float> samples(4800, 0.2f);
            player->set_stream(engine::AudioStream::from_samples(std::move(samples), 1, 48000));
        }
        for (auto& [key, player] : sounds->MUSIC) {
            std::vector<float> samples(48000 * 4, 0.1f);
            player->set_stream(engine::AudioStream::from_samples(std::move(samples), 1, 48000));
        }
        g->SCREEN_SIZE = {1920.0f, 1080.0f};
        g->WAS_TRAINING_SHOWED = true;
        g->WAS_LANGUAGE_SELECTED = true;
        g->WAS_GRAPHICS_SET = true;
        g->JOYSTICK_ALIGN_X = -100.0;
        auto& texts = engine::Translations::get();
        texts.clear();
        for (const char* locale : {"en", "ru"})
            texts.load_po_file(locale,
                               std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/dialog." + locale + ".po");
        texts.set_locale("en");
    }
    ~DialogTree() override {
        tree.set_paused(false);
        testsupport::settle_engine();
        engine::Report::get().reset();
        engine::Translations::get().clear();
        testsupport::remove_scratch_dir(dir_);
    }

    /// Builds the run: Run with the HUD (the dialog in its layer), the player and its camera, and the Van.
    void open_run(bool with_van = true) {
        auto root = std::make_unique<FakeRun>();
        main = root.get();
        gui = main->add(build_gui());
        gui->notify_layer()->add(build_notifies_field());
        dialog = gui->dialog_layer()->add(build_dialog_system());
        player = main->add(build_player());
        camera = player->add(build_run_camera());
        tree.root()->add_child(std::move(root));
        if (with_van) add_van();
        step();
        // The run fades in from black before anything is played; the black overlay takes every touch.
        quorvel::BlackScreen* black = gui->get_black_screen();
        black->disabling();
        ASSERT_TRUE(step_until([black] { return !black->is_overlay_visible(); }, 120));
    }

    /// Brings a copy of the Van template in, as the run does.
    void add_van() {
        auto templ = build_van_template();
        std::unique_ptr<engine::Node> copy = templ->duplicate();
        van = dynamic_cast<quorvel::VanFight*>(copy.get());
        ASSERT_NE(van, nullptr);
        van->position = templ->set_glob_pos();
        van->set_name("VanTesting");
        main->add_child(std::move(copy));
    }

    /// Runs `n` headless frames, the null mixer keeping pace.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.frame(1.0 / 60, 1);
            engine::Mixer::get().advance(1.0 / 60);
        }
    }
    /// Steps seconds of play.
    void step_seconds(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Steps until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool step_until(F&& done, int limit = 60 * 10) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    /// Steps until a tap would move the dialog on.
    bool settle() {
        return step_until([this] { return dialog->can_advance(); });
    }

    /// A finger down at a frame position and, a frame later, up again.
    void tap(engine::Vec2 at) {
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, true, at));
        step();
        tree.push_input(std::make_unique<engine::InputEventScreenTouch>(0, false, at));
        step();
    }
    /// Taps the middle of a control.
    void tap(const engine::Control* control) { tap(control->get_global_rect().center()); }
    /// Taps the "Next" button.
    void tap_next() { tap(dialog->get_next_button()); }
    /// Taps the "Back" button.
    void tap_back() { tap(dialog->get_back_button()); }
    /// Taps the empty screen above the panel, where only the full-screen tap area is.
    void tap_screen() { tap(engine::Vec2{700.0f, 380.0f}); }
    /// Waits for each line and taps "Next" until the dialog has ended.
    void play_through() {
        for (int guard = 0; guard < 100 && dialog->is_running() && !dialog->is_dialog_done; ++guard)
            if (settle()) tap_next();
        step_until([this] { return !dialog->is_running(); });
    }

    /// The text shown on the line label now.
    std::string line_text() const { return dialog->get_line()->get_shown_text(); }
    /// The speaker's name shown now.
    std::string name_text() const { return dialog->get_name_label()->get_shown_text(); }

    engine::SceneTree tree;
    quorvel::GlobalState* g = nullptr;
    quorvel::Sounds* sounds = nullptr;
    FakeRun* main = nullptr;
    quorvel::RunHud* gui = nullptr;
    quorvel::DialogSystem* dialog = nullptr;
    quorvel::Player* player = nullptr;
    engine::Camera2D* camera = nullptr;
    quorvel::VanFight* van = nullptr;
    std::vector<std::string> log;

  private:
    std::string dir_;
};

}  // namespace dialogtest
