// A corpus of cut, garbled and hostile files fed to the loader: it never crashes or stalls, it ends with a
// healthy save, and it takes the backup whenever the main file cannot be read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state/save_schema.hpp"
#include "state_test_support.hpp"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;
using Source = SaveFile::LoadOutcome::Source;

struct Sample {
    std::string label;
    std::string bytes;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::vector<Sample> hostile_texts() {
    std::string many_keys = "{";
    // Each member ends with a comma, so the CASH member added last closes a well-formed object of
    // 30001 members. Its size is the only thing unusual about it.
    for (int i = 0; i < 30000; ++i) many_keys += "\"k" + std::to_string(i) + "\":0,";
    many_keys += "\"CASH\":1}";
    // The zeros are added as a counted string because a literal converted to std::string would
    // stop at the first one. The result is 64 bytes long.
    std::string header_only = "GQSV" + std::string(60, '\0');
    std::string max_cost = header_only + std::string(20, 'x');
    max_cost[4] = 1, max_cost[5] = 1, max_cost[6] = 1, max_cost[8] = 8;  // the costliest derivation allowed
    max_cost[12] = 0, max_cost[13] = 0, max_cost[14] = 0, max_cost[15] = 4;
    // The two unclosed deep samples strain a parser that recurses once per level, while the one
    // inside NOTES_ORDER is balanced, so only its depth can count against it. The nul sample
    // passes its length of 12, or the text would end at the zero byte.
    return {
        {"empty", ""},
        {"blank", " \n\t "},
        {"one G", "G"},
        {"header of zeros", header_only + std::string(16, '\0')},
        {"costliest header", max_cost},
        {"deep lists", repeat("[", 200000)},
        {"deep objects", repeat("{\"a\":", 100000)},
        {"deep inside a key", "{\"NOTES_ORDER\":" + repeat("[", 5000) + repeat("]", 5000) + "}"},
        {"many keys", many_keys},
        {"nul bytes", std::string("{\"CASH\":\0 1}", 12)},
        {"invalid utf-8", "{\"PLAYER_NAME\":\"\xff\xfe\"}"},
        {"byte order mark", "\xef\xbb\xbf{\"CASH\":3}"},
        {"huge numbers",
         R"({"CASH":1e308,"TOTAL_SCORE":-1e308,"HIGH_SCORE":18446744073709551615,"UI_OFFSET":-0.0})"},
        {"wrong types", R"({"CASH":"lots","OPENED_GAMEMODES":5,"CACHED_SCOREBOARD":{"a":1},"LANGUAGE":7,
                         "PLAYER_SKINS_DICT":[1,2],"MISSIONS_LIST":{"NICE":{"Is_Done":"yes"},"X":3},
                         "PLAYER_HATS_DICT":{"None":null}})"},
        {"duplicate keys", R"({"CASH":1,"CASH":2})"},
        {"unterminated", R"({"CASH": 5, "PLAYER_NAME": "Ann)"},
        {"a list", "[1,2,3]"},
        {"a string", "\"save\""},
    };
}

class SaveFuzzTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sample saves: one with progress, sealed, and the same as plain JSON.
        GlobalState g(dir.file("seed.json"));
        // Has to come before save_all(), which writes nothing for a state that was never loaded.
        g.loading();
        // A value unlike the default of 0, so that CASH alone shows whether a load took the backup
        // or the defaults.
        g.CASH = 4321;
        g.PLAYER_SKINS_DICT["Joker"]["Is_Bought"] = true;
        g.save_all();
        sealed = test::read_file(dir.file("seed.json"));
        plain = g.save_file().build_text(0, g.CURR_SAVE_NAMES.size());
    }

    std::vector<Sample> corpus() {
        std::vector<Sample> out = hostile_texts();
        // Cuts at 0, 89, 178 and so on, always short of the full length, so no sample is the
        // intact file.
        for (std::size_t n = 0; n < sealed.size(); n += 89)
            out.push_back({"sealed cut at " + std::to_string(n), sealed.substr(0, n)});
        for (std::size_t n = 1; n < plain.size(); n += 181)
            out.push_back({"plain cut at " + std::to_string(n), plain.substr(0, n)});
        // A fixed seed repeats the same draws in each run, so a failing label can be reproduced
        // for files of the same length.
        engine::Random rng(20240531);
        for (int i = 0; i < 60; ++i) {
            std::string b = sealed;
            const auto at =
                static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(b.size()) - 1));
            // Flips exactly one bit, so the byte always changes. Bit 3, for example, turns 0x47
            // into 0x4F.
            b[at] = static_cast<char>(b[at] ^ (1 << rng.randi_range(0, 7)));
            out.push_back({"sealed flip at " + std::to_string(at), b});
        }
        for (int i = 0; i < 20; ++i) {
            std::string b = plain;
            for (int k = 0; k < 4; ++k) {
                const auto at =
                    static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(b.size()) - 1));
                // A draw may repeat a position or the byte already there, so the text can stay
                // readable. This is why load_and_check() follows the reported state and does not
                // demand a failure.
                b[at] = static_cast<char>(rng.randi_range(0, 255));
            }
            out.push_back({"plain garble " + std::to_string(i), b});
        }
        for (int i = 0; i < 6; ++i) {
            std::string b(static_cast<std::size_t>(rng.randi_range(1, 4000)), '\0');
            for (auto& c : b) c = static_cast<char>(rng.randi_range(0, 255));
            // Samples 0, 2 and 4 start with the first byte of a sealed file, which the other three
            // would rarely do by chance.
            if (i % 2 == 0) b[0] = 'G';
            out.push_back({"random bytes " + std::to_string(i), b});
        }
        return out;
    }

    // Loads `bytes` as the main file (with or without a good backup) and checks the outcome.
    void load_and_check(const Sample& s, bool with_backup) {
        // A folder for each sample, so that no backup or file kept aside from one case can help
        // the next. A failed ASSERT leaves only this function, and the caller's loop goes on with
        // the next sample.
        test::ScratchDir case_dir;
        const std::string path = case_dir.file("quorvel_saves.json");
        test::write_file(path, s.bytes);
        if (with_backup) test::write_file(path + ".bak", sealed);
        const Json schema = SaveSchema::defaults();
        {
            GlobalState g(path);
            g.loading();
            const auto& out = g.save_file().last_load();
            for (const auto& entry : schema.items())
                ASSERT_TRUE(g.CURR_SAVE.contains(entry.key())) << entry.key();
            for (const Json* cat :
                 {&g.PLAYER_SKINS_DICT, &g.PLAYER_MODS_DICT, &g.PLAYER_HATS_DICT, &g.MISSIONS_LIST})
                ASSERT_TRUE(cat->is_object());
            // Any state other than Ok must lead to the backup, recognised by its 4321. Without a
            // backup, the last check covers a fall back to the defaults.
            if (out.main != SaveFile::FileState::Ok && with_backup) {
                EXPECT_EQ(out.source, Source::Backup);
                EXPECT_EQ(g.CASH, 4321);
            }
            if (out.main == SaveFile::FileState::Ok) {
                // A readable main file wins even when a good backup stands beside it.
                EXPECT_EQ(out.source, Source::Run);
            }
            if (out.source == Source::Defaults) {
                EXPECT_EQ(g.CASH, 0);
            }
        }
        // Nothing has called save_all() here, so loading itself must have replaced the bad file
        // with a complete one. The second load then proves that it opens as an ordinary save.
        const Json written = test::decode_save(path);
        ASSERT_TRUE(written.is_object()) << "the file left behind opens";
        EXPECT_EQ(written.size(), schema.size());
        GlobalState again(path);
        again.loading();
        EXPECT_EQ(again.save_file().last_load().source, Source::Run) << "the save left behind is healthy";
    }

    test::LogCapture log;
    test::ScratchDir dir;
    std::string sealed;
    std::string plain;
};

TEST_F(SaveFuzzTest, CorpusLoadsToAHealthySave) {
    for (const auto& s : corpus()) {
        SCOPED_TRACE(s.label);
        load_and_check(s, false);
    }
}

TEST_F(SaveFuzzTest, CorpusFallsBackToTheBackup) {
    for (const auto& s : corpus()) {
        SCOPED_TRACE(s.label);
        load_and_check(s, true);
    }
}

}  // namespace
}  // namespace quorvel
