// The SQLite score store's places after opening a file whose rank counts were kept another way: the counts
// are made again from the posts, so places stay right whatever an earlier version left.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/services/sqlite_score_store.hpp"
#include "support/headless_test_support.hpp"

namespace {

void run_sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteScoreStore, CountsOfAnEarlierFormatAreMadeAgainWhenTheFileIsOpened) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-sqlite-store");
    const std::string path = dir + "/scores.sqlite";
    std::vector<std::string> ids;
    {
        std::string error;
        auto store = engine::SqliteScoreStore::open(path, error);
        ASSERT_TRUE(store) << error;
        // Ties past one level's span, so that a place needs the counts of several levels.
        for (int i = 0; i < 600; ++i)
            ids.push_back(store->post("main", "Tie" + std::to_string(10 + i % 90), 500).value());
        ids.push_back(store->post("main", "Top99", 900).value());
    }
    // What an earlier version left: counts by other prefixes (here, wrong ones) and no format mark.
    run_sql(path, "UPDATE rank_counts SET n = n * 7; PRAGMA user_version = 0;");
    std::string error;
    auto store = engine::SqliteScoreStore::open(path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->position_of_post("main", ids.back()), 1);
    EXPECT_EQ(store->position_of_post("main", ids[0]), 2);
    EXPECT_EQ(store->position_of_post("main", ids[300]), 302);
    EXPECT_EQ(store->position_of_post("main", ids[599]), 601);
    EXPECT_EQ(store->position_of_score("main", 500), 2);
    EXPECT_EQ(store->position_of_score("main", 499), 602);
    store.reset();
    testsupport::remove_scratch_dir(dir);
}

}  // namespace
