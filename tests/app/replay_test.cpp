// A run recorded by the game replays to the same report: seeds and modes, played by the pilot or by a
// script; a changed log is told apart; the player's save and best runs stay as they were.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_app.hpp"
#include "app/launch_options.hpp"
#include "engine/core/storage.hpp"
#include "run/run_log.hpp"
#include "run/run_verifier.hpp"
#include "state/save_container.hpp"
#include "support/case_names.hpp"
#include "support/headless_test_support.hpp"

namespace {

using Json = nlohmann::json;

struct Outcome {
    int code = -1;
    std::string err;
};

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_all(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}

class ReplayTest : public ::testing::Test {
  protected:
    void TearDown() override { testsupport::remove_scratch_dir(dir); }

    // Runs the game headless in a child process with these arguments and a data folder of its own.
    Outcome launch(const std::string& data, std::vector<std::string> args) {
        const std::string err_path = dir + "/stderr.txt";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::alarm(240);  // a hang fails the test instead of stalling it
            if (!std::freopen(err_path.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout))
                ::_exit(3);
            std::vector<std::string> all{"quorvel", "--headless", "--ads", "none", "--data-dir", data};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<const char*> argv;
            for (const auto& a : all) argv.push_back(a.c_str());
            LaunchParse parsed = parse_launch_options(static_cast<int>(argv.size()), argv.data());
            if (!parsed.options) {
                std::fprintf(stderr, "quorvel: %s\n", parsed.error.c_str());
                std::fflush(stderr);
                ::_exit(2);
            }
            const int code = run_game(*parsed.options);
            std::fflush(stderr);
            ::_exit(code);
        }
        Outcome out;
        int status = 0;
        ::waitpid(pid, &status, 0);
        out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        out.err = read_all(err_path);
        return out;
    }

    // What a replay must reproduce of a report: the score, every item count and every milestone with its
    // frame (deaths, events, level-ups, the Van).
    static Json essence(const std::string& report_path) {
        const Json r = Json::parse(read_all(report_path), nullptr, false);
        if (r.is_discarded()) return Json{{"unreadable", report_path}};
        Json milestones = Json::array();
        for (const auto& m : r["milestones"])
            if (m.value("name", "") != "quit") milestones.push_back(m);
        return Json{{"frames", r["frames"]},
                    {"score", r["G"]["CURRENT_SCORE"]},
                    {"dead", r["G"]["IS_PLAYER_DEAD"]},
                    {"items", r["items"]},
                    {"milestones", milestones}};
    }

    std::string dir = testsupport::make_scratch_dir("quorvel-replay");
};

struct Play {
    const char* name;
    std::uint64_t seed;
    const char* mode;
    bool pilot;        // the built-in pilot, or a script of keys and touches
    const char* save;  // the save the session starts from (plain JSON); empty for a first start
    bool invulnerable = false;
};

// A player past the training, a few levels up, with bought bonuses.
constexpr const char* k_trained =
    R"({"WAS_TRAINING_SHOWED": true, "TOTAL_SCORE": 2600, "SHIELD_LEVEL": 2, "START_SHIELD_QUANTITY": 2, "START_MAGNET_QUANTITY": 1, "X2_TIMER": 7})";
// A player at the top level before the Van was ever beaten: the run begins with the boss fight.
constexpr const char* k_before_the_van = R"({"WAS_TRAINING_SHOWED": true, "TOTAL_SCORE": 10000})";

// Arrow keys held in turns, the shield and the magnet now and then, and a drag on the screen: a person's
// kind of input through the script path.
std::string person_script() {
    std::string s;
    const char* keys[] = {"Left", "Up", "Right", "Down"};
    for (int i = 0; i < 60; ++i) {
        const int at = 200 + i * 45;
        s += std::to_string(at) + " key " + keys[i % 4] + " down\n";
        s += std::to_string(at + 30 + i % 7) + " key " + keys[i % 4] + " up\n";
        if (i % 9 == 4)
            s += std::to_string(at + 10) + " key Space down\n" + std::to_string(at + 12) + " key Space up\n";
        if (i % 13 == 6)
            s += std::to_string(at + 5) + " key M down\n" + std::to_string(at + 6) + " key M up\n";
    }
    s +=
        "1500 touch 2 down 300 800\n1501 drag 2 330.5 770.25\n1540 drag 2 250 820\n1600 touch 2 up 250 820\n";
    return s;
}

class ReplayTable : public ReplayTest, public ::testing::WithParamInterface<Play> {};

TEST_P(ReplayTable, ReplayGivesTheRecordedReport) {
    const Play& p = GetParam();
    const std::string script = dir + "/script.txt";
    write_all(script, person_script());
    std::vector<std::string> args{"--scene",  "run",
                                  "--mode",   p.mode,
                                  "--seed",   std::to_string(p.seed),
                                  "--frames", "4200",
                                  "--record", dir + "/run.qrun",
                                  "--report", dir + "/recorded.json"};
    if (p.pilot)
        args.push_back("--autoplay");
    else
        args.insert(args.end(), {"--input", script});
    if (p.invulnerable) args.push_back("--invulnerable");
    const auto fresh_data = [&] {
        testsupport::remove_scratch_dir(dir + "/record-data");
        std::filesystem::create_directories(dir + "/record-data");
        if (*p.save) write_all(dir + "/record-data/quorvel_saves.json", p.save);
    };
    fresh_data();
    Outcome recorded = launch(dir + "/record-data", args);
    ASSERT_EQ(recorded.code, 0) << recorded.err;

    std::string why;
    auto log = quorvel::RunLog::decode(read_all(dir + "/run.qrun"), why);
    ASSERT_TRUE(log) << why;
    EXPECT_EQ(log->mode, p.mode);
    EXPECT_FALSE(log->inputs.empty());
    if (log->end_frame < 4200) {
        // The first run ended early (a retry): the same session up to that frame gives its own report.
        args[7] = std::to_string(log->end_frame);
        fresh_data();
        recorded = launch(dir + "/record-data", args);
        ASSERT_EQ(recorded.code, 0) << recorded.err;
        log = quorvel::RunLog::decode(read_all(dir + "/run.qrun"), why);
        ASSERT_TRUE(log) << why;
    }

    Outcome replayed =
        launch(dir + "/replay-data", {"--replay", dir + "/run.qrun", "--report", dir + "/replayed.json"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    const Json want = essence(dir + "/recorded.json");
    EXPECT_EQ(essence(dir + "/replayed.json"), want);
    // The log holds the score banked at the death (the run's own score may still grow after it).
    int banked = want["score"].get<int>();
    for (const auto& m : want["milestones"])
        if (m["name"] == "score_banked") banked = std::stoi(m["detail"].get<std::string>());
    EXPECT_EQ(log->score, banked);
    // A run that never got going would prove nothing.
    EXPECT_NE(want["milestones"].dump().find("game_started"), std::string::npos) << want.dump();
}

INSTANTIATE_TEST_SUITE_P(SeedsModesAndPlayers, ReplayTable,
                         ::testing::Values(Play{"StoryPilot", 3, "STORY", true, ""},
                                           Play{"StoryScript", 3, "STORY", false, k_trained},
                                           Play{"ChillPilot", 11, "CHILL", true, k_trained},
                                           Play{"GoldenScript", 11, "GOLDEN", false, k_trained},
                                           Play{"GoldenPilot", 5, "GOLDEN", true, ""},
                                           Play{"EventsPilot", 7, "EVENTS", true, k_trained},
                                           Play{"EventsScript", 5, "EVENTS", false, k_trained},
                                           Play{"SpeedPilot", 2, "SPEED", true, ""},
                                           Play{"SpeedScript", 9, "SPEED", false, k_trained},
                                           Play{"VanFightPilot", 6, "STORY", true, k_before_the_van, true}),
                         [](const ::testing::TestParamInfo<Play>& info) {
                             return std::string(info.param.name);
                         });

// One pilot run recorded once for the tests of changed logs below.
class ChangedLogs : public ReplayTest {
  protected:
    quorvel::RunLog record() {
        std::filesystem::create_directories(dir + "/record-data");
        write_all(dir + "/record-data/quorvel_saves.json", k_trained);
        Outcome out =
            launch(dir + "/record-data", {"--scene", "run", "--mode", "STORY", "--seed", "4", "--frames",
                                          "5000", "--autoplay", "--record", dir + "/run.qrun"});
        EXPECT_EQ(out.code, 0) << out.err;
        std::string why;
        auto log = quorvel::RunLog::decode(read_all(dir + "/run.qrun"), why);
        EXPECT_TRUE(log) << why;
        return log ? *log : quorvel::RunLog{};
    }
    Outcome replay(const std::string& bytes) {
        write_all(dir + "/changed.qrun", bytes);
        return launch(dir + "/replay-data", {"--replay", dir + "/changed.qrun"});
    }
};

TEST_F(ChangedLogs, AReplayThatDisagreesWithItsLogSaysHowAndFails) {
    quorvel::RunLog log = record();
    ASSERT_GT(log.score, 0);

    Outcome same = replay(log.encode());
    EXPECT_EQ(same.code, 0) << same.err;

    quorvel::RunLog raised = log;
    raised.score += 1;
    Outcome r = replay(raised.encode());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the log claims " + std::to_string(log.score + 1) +
                         " points and its replay reaches " + std::to_string(log.score)),
              std::string::npos)
        << r.err;

    // A steering drag in the middle of the run a frame later moves the player differently from then on.
    quorvel::RunLog moved = log;
    std::vector<quorvel::RunInput*> drags;
    for (auto& in : moved.inputs)
        if (in.event && in.event->kind == engine::InputKind::ScreenDrag) drags.push_back(&in);
    ASSERT_GT(drags.size(), 10u);
    // The pilot repeats a drag while its direction holds; moving a repeat changes nothing, so the drag moved
    // is one that turns.
    const auto where = [](const quorvel::RunInput* in) {
        return static_cast<const engine::InputEventScreenDrag&>(*in->event).position;
    };
    std::size_t turn = drags.size() / 2;
    while (turn + 1 < drags.size() && where(drags[turn]) == where(drags[turn - 1])) ++turn;
    ++drags[turn]->frame;
    std::stable_sort(
        moved.inputs.begin(), moved.inputs.end(),
        [](const quorvel::RunInput& a, const quorvel::RunInput& b) { return a.frame < b.frame; });
    Outcome m = replay(moved.encode());
    EXPECT_EQ(m.code, 1);
    EXPECT_NE(m.err.find("--replay"), std::string::npos) << m.err;
}

TEST_F(ChangedLogs, LogsThisBuildCannotPlayAreRefusedBeforeTheGameStarts) {
    const quorvel::RunLog log = record();
    const std::string bytes = log.encode();
    quorvel::RunLog other_version = log;
    other_version.version = "0.9.1";
    quorvel::RunLog other_mode = log;
    other_mode.mode = "NIGHTMARE";
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"another version", other_version.encode(), "recorded by version 0.9.1"},
        {"an unknown mode", other_mode.encode(), "game mode \"NIGHTMARE\" is unknown"},
        {"cut in half", bytes.substr(0, bytes.size() / 2), "damaged or cut short"},
        {"not a log", "GQSV{\"HIGH_SCORE\": 5}", "not a run log"},
        {"empty", "", "not a run log"},
    };
    for (const Case& c : cases) {
        Outcome out = replay(c.bytes);
        EXPECT_EQ(out.code, 2) << c.what;
        EXPECT_NE(out.err.find(c.reason), std::string::npos) << c.what << ": " << out.err;
        EXPECT_FALSE(engine::Storage::exists(dir + "/replay-data/quorvel_saves.json"))
            << c.what << " touched the data";
    }
}

// A replay plays on the log's save values and never writes them (or a best run) into the player's folder,
// and a person's scripted run that ends in death is kept as the mode's best run.
TEST_F(ReplayTest, TheBestRunIsKeptAndAReplayLeavesThePlayersFolderAsItWas) {
    write_all(dir + "/script.txt", person_script() + "2000 key K down\n2001 key K up\n");
    std::filesystem::create_directories(dir + "/data");
    write_all(dir + "/data/quorvel_saves.json", k_trained);
    Outcome out = launch(dir + "/data", {"--scene", "run", "--mode", "CHILL", "--seed", "8", "--frames",
                                         "2300", "--input", dir + "/script.txt"});
    ASSERT_EQ(out.code, 0) << out.err;
    const std::string best = dir + "/data/best_runs/CHILL.qrun";
    std::string why;
    const auto kept = quorvel::RunLog::decode(read_all(best), why);
    ASSERT_TRUE(kept) << why;
    EXPECT_GT(kept->death_frame, 0);

    // Each start seals the save anew (a fresh nonce), so the plain text is what must stay.
    quorvel::SaveContainer container(QUORVEL_SAVE_PASS);
    const auto plain = [&] { return container.open(read_all(dir + "/data/quorvel_saves.json")).plain; };
    const std::string save_before = plain();
    ASSERT_NE(save_before.find("\"TOTAL_GAMES\":1,"), std::string::npos) << save_before;
    Outcome replayed = launch(dir + "/data", {"--replay", best});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(plain(), save_before);
    EXPECT_FALSE(engine::Storage::exists(dir + "/data/best_runs/STORY.qrun"));
}

// The verifier a board uses: the posted run is replayed in this process on a game made once, and only the
// score the replay reaches is taken.
TEST_F(ReplayTest, TheVerifierTakesOnlyTheScoreAPostedRunReaches) {
    std::filesystem::create_directories(dir + "/data");
    write_all(dir + "/data/quorvel_saves.json", k_trained);
    write_all(dir + "/end.txt", "4000 key K down\n4001 key K up\n");
    Outcome out =
        launch(dir + "/data", {"--scene", "run", "--mode", "STORY", "--seed", "12", "--frames", "4200",
                               "--autoplay", "--input", dir + "/end.txt", "--record", dir + "/run.qrun"});
    ASSERT_EQ(out.code, 0) << out.err;
    const std::string bytes = read_all(dir + "/run.qrun");
    std::string why;
    auto log = quorvel::RunLog::decode(bytes, why);
    ASSERT_TRUE(log) << why;
    ASSERT_GT(log->death_frame, 0);
    ASSERT_GT(log->score, 0);
    using Verdict = quorvel::RunVerifier::Verdict;
    {
        std::filesystem::create_directories(dir + "/verifier");
        quorvel::RunVerifier verifier(dir + "/verifier", {});
        for (int round = 0; round < 2; ++round) {
            const auto v = verifier.verify(bytes, log->score);
            EXPECT_EQ(v.verdict, Verdict::Verified) << "round " << round << ": " << v.reason;
            EXPECT_EQ(v.replayed_score, log->score);
            EXPECT_EQ(v.mode, "STORY");
        }
        const auto raised = verifier.verify(bytes, log->score + 1);
        EXPECT_EQ(raised.verdict, Verdict::Mismatch);
        EXPECT_EQ(raised.replayed_score, log->score);
        EXPECT_EQ(raised.reason, "the post claims " + std::to_string(log->score + 1) +
                                     " points and its replay reaches " + std::to_string(log->score));

        quorvel::RunLog aided = *log;
        aided.invulnerable = true;
        quorvel::RunLog alive = *log;
        alive.death_frame = 0;
        quorvel::RunLog endless = *log;
        endless.end_frame = 60 * 60 * 60 * 2;
        struct Case {
            const char* what;
            std::string bytes;
            std::string reason;
        };
        const Case refusals[] = {
            {"invulnerable", aided.encode(), "the run was played with hazards that cannot kill"},
            {"alive", alive.encode(), "the run did not end in a death, so it banked no score"},
            {"two hours", endless.encode(), "the run is longer than any run of its mode can be"},
            {"cut short", bytes.substr(0, bytes.size() - 9),
             "the run log is unreadable: it is damaged or cut short"},
        };
        for (const Case& c : refusals) {
            const auto v = verifier.verify(c.bytes, log->score);
            EXPECT_EQ(v.verdict, Verdict::Refused) << c.what;
            EXPECT_EQ(v.reason, c.reason) << c.what;
        }
        // After every refusal the same verifier still replays a good run to its score.
        EXPECT_EQ(verifier.verify(bytes, log->score).verdict, Verdict::Verified);
    }
    quorvel::RunVerifier stingy(dir + "/verifier", {.cpu_seconds = 1e-6});
    const auto v = stingy.verify(bytes, log->score);
    EXPECT_EQ(v.verdict, Verdict::Refused);
    EXPECT_NE(v.reason.find("CPU budget"), std::string::npos) << v.reason;
}

}  // namespace
