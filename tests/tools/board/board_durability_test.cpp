// What the SQLite store keeps when its disk fails it: a power cut mid-stream (every file put back as it was
// at its last fsync) loses no acknowledged post, and a full disk refuses posts with 503, says so in the
// health check and the log without flooding it, loses nothing and serves again once there is room.

#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

using nlohmann::json;

const std::string k_key = "DiskKey0123456789abcdefghijklmnopqrstuvw";

class BoardDurability : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testsupport::make_scratch_dir("quorvel-board-disk");
        files = dir + "/files";
        ASSERT_EQ(::mkdir(files.c_str(), 0700), 0);
    }
    void TearDown() override {
        if (server) server->process().stop();
        testsupport::remove_scratch_dir(dir);
    }
    // A server on the store in `files`, with the disk faults of the preloaded library when `faults` holds
    // its settings.
    void start(const std::vector<std::string>& faults, const std::vector<std::string>& extra = {}) {
        server = std::make_unique<testsupport::BoardProcess>();
        std::vector<std::string> env = {"QUORVEL_BOARD_API_KEY=" + k_key};
        if (!faults.empty()) {
            env.insert(env.end(), {std::string("LD_PRELOAD=") + QUORVEL_FILE_FAULTS,
                                   "QUORVEL_FAULTS_DIR=" + files, "ASAN_OPTIONS=verify_asan_link_order=0"});
            env.insert(env.end(), faults.begin(), faults.end());
        }
        std::vector<std::string> args = {"--db", files + "/scores.sqlite", "--posts-per-minute", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(server->start(dir, args, env));
    }
    // Posts and gives (status, score_id); status 0 when no answer came.
    std::pair<int, std::string> post(const std::string& post_id, int score) const {
        httplib::Client c(server->url());
        c.set_read_timeout(10, 0);
        const json body = {{"player_name", "Ann12"}, {"score", score}, {"post_id", post_id}};
        auto r = c.Post("/v1/boards/main/scores", {{"X-Api-Key", k_key}}, body.dump(), "application/json");
        if (!r) return {0, ""};
        const json answer = json::parse(r->body, nullptr, false);
        return {r->status, answer.is_object() ? answer.value("score_id", "") : ""};
    }
    json get(const std::string& path, int* status = nullptr) const {
        httplib::Client c(server->url());
        c.set_read_timeout(10, 0);
        auto r = c.Get(path.c_str(), {{"X-Api-Key", k_key}});
        if (status) *status = r ? r->status : 0;
        return r ? json::parse(r->body, nullptr, false) : json();
    }
    // Every acknowledged post is on the board, and posting its post_id again gives its own identifier.
    void expect_all_kept(const std::map<std::string, std::string>& acknowledged) const {
        size_t missing = 0, changed = 0;
        for (const auto& [post_id, score_id] : acknowledged) {
            if (get("/v1/boards/main/scores/" + score_id + "/position").value("position", -1) < 1) ++missing;
            if (post(post_id, 1).second != score_id) ++changed;
        }
        EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged posts";
        EXPECT_EQ(changed, 0u) << "of " << acknowledged.size() << " acknowledged posts";
    }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }

    std::string dir, files;
    std::unique_ptr<testsupport::BoardProcess> server;
};

TEST_F(BoardDurability, APowerCutMidStreamLosesNoAcknowledgedPost) {
    const std::string cut = dir + "/cut";
    start({"QUORVEL_POWER_CUT_FILE=" + cut});
    std::mutex lock;
    std::map<std::string, std::string> acknowledged;
    std::atomic<bool> gone{false};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&, t] {
            // Bounded: a few thousand posts at most, and none once the server is gone.
            for (int i = 0; i < 5000 && !gone; ++i) {
                const std::string post_id =
                    "cut-" + std::to_string(t) + "-" + std::to_string(i) + "-xxxxxxxx";
                const auto [status, score_id] = post(post_id, 1000 + i);
                if (status == 201) {
                    std::lock_guard guard(lock);
                    acknowledged[post_id] = score_id;
                } else {
                    gone = true;
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    touch(cut);
    for (auto& c : clients) c.join();
    ASSERT_TRUE(gone) << "the cut did not stop the server";
    ASSERT_GE(acknowledged.size(), 50u) << "too few posts before the cut to show anything";
    server->process().stop();
    // The files as a power cut left them, opened by a server of their own.
    start({});
    expect_all_kept(acknowledged);
}

TEST_F(BoardDurability, AFullDiskRefusesPostsWith503AndServesAgainOnceThereIsRoom) {
    const std::string full = dir + "/full";
    start({"QUORVEL_DISK_FULL_FILE=" + full});
    std::map<std::string, std::string> acknowledged;
    for (int i = 0; i < 20; ++i) {
        const std::string post_id = "before-full-" + std::to_string(i) + "-xxxxxx";
        const auto [status, score_id] = post(post_id, 100 + i);
        ASSERT_EQ(status, 201);
        acknowledged[post_id] = score_id;
    }
    touch(full);
    for (int i = 0; i < 200; ++i) {
        const auto [status, score_id] = post("while-full-" + std::to_string(i) + "-xxxxxxx", 5);
        ASSERT_EQ(status, 503) << "post " << i;
    }
    int status = 0;
    const json health = get("/v1/health", &status);
    EXPECT_EQ(status, 503);
    EXPECT_NE(health.value("reason", "").find("disk is full"), std::string::npos) << health;
    // Refusals are summed, not logged one by one.
    size_t lines = 0;
    for (const auto& line : server->log_lines()) lines += line.find("full") != std::string::npos;
    EXPECT_LE(lines, 10u);
    EXPECT_GE(lines, 1u);

    ASSERT_EQ(::unlink(full.c_str()), 0);
    EXPECT_EQ(post("after-full-xxxxxxxxxxxx", 7).first, 201);
    get("/v1/health", &status);
    EXPECT_EQ(status, 200);
    expect_all_kept(acknowledged);
}

}  // namespace
