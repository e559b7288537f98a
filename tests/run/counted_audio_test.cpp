// Off-screen runs count their sounds' frames instead of decoding them; a run must not notice the difference.

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_stream_player.hpp"
#include "run/pilot.hpp"
#include "run_fixture.hpp"

namespace {

// One piloted run with the mixer either decoding every voice or only counting frames.
class OneRun : public runtest::RunTree {
  public:
    void TestBody() override {}

    struct Outcome {
        nlohmann::ordered_json report;
        std::vector<std::pair<std::uint64_t, std::string>> finishes;  // frame and player of each end
        int score = 0;
    };

    Outcome play(bool decode) {
        engine::Mixer::get().set_null_decoding(decode);
        Outcome out;
        auto* sounds = tree.root()->get_node<quorvel::Sounds>("SOUNDS");
        for (auto* group : {&sounds->MUSIC, &sounds->EFFECTS})
            for (auto& [key, player] : *group)
                player->finished.connect(player, [this, &out, name = key] {
                    out.finishes.emplace_back(tree.frame_count(), name);
                });
        run_aids().autoplay = true;
        run_aids().invulnerable = true;
        finish_missions();
        open_run();
        start_play();
        // Long enough for the first gameplay track to end and hand over to the next.
        for (int i = 0; i < 7000; ++i) step();
        out.report = engine::Report::get().to_json(tree.frame_count(), 11, tree.current_scene_name());
        out.score = g->CURRENT_SCORE;
        engine::Mixer::get().set_null_decoding(false);
        return out;
    }
};

TEST(CountedAudio, APilotedRunEndsItsSoundsOnTheSameFramesAsWhenDecoded) {
    OneRun::Outcome counted, decoded;
    {
        OneRun run;
        counted = run.play(false);
    }
    {
        OneRun run;
        decoded = run.play(true);
    }
    ASSERT_FALSE(decoded.finishes.empty());
    bool track_ended = false;
    for (const auto& [frame, name] : decoded.finishes) track_ended |= name.rfind("Main", 0) == 0;
    EXPECT_TRUE(track_ended) << "no gameplay track ended, so the hand-over was never compared";
    EXPECT_EQ(counted.finishes, decoded.finishes);
    EXPECT_EQ(counted.score, decoded.score);
    EXPECT_EQ(counted.report, decoded.report);
}

}  // namespace
