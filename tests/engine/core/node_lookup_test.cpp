// Node lookups: a needed node that is missing says so once, naming the path; an optional lookup stays quiet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "support/headless_test_support.hpp"
#include "support/missing_node_check.hpp"

namespace {

class NodeLookup : public ::testing::Test {
  protected:
    NodeLookup() {
        testsupport::capture_log(log);
        auto scene = std::make_unique<engine::Node>("Main");
        scene->make_child<engine::Node>("Player")->make_child<engine::Timer>("Camera2D");
        main = tree.root()->add_child(std::move(scene));
    }
    ~NodeLookup() override { testsupport::release_log(); }

    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const auto& line : log)
            if (line.starts_with(engine::k_missing_node_error)) found.push_back(line);
        return found;
    }

    engine::SceneTree tree;
    engine::Node* main = nullptr;
    std::vector<std::string> log;
};

struct LookupCase {
    const char* what;
    const char* path;
    bool typed;         // asked for a Timer
    bool found;         // the lookup returns a node
    const char* error;  // the one line logged, or "" for none
};

}  // namespace

TEST_F(NodeLookup, NeededNodesThatAreMissingAreNamedOnceOptionalOnesStayQuiet) {
    const LookupCase cases[] = {
        {"a needed node that is there", "Player/Camera2D", true, true, ""},
        {"a needed node under a wrong path", "Player/Camera", true, false,
         "Missing node: \"Player/Camera\" from /root/Main is not there"},
        {"an untyped lookup under a wrong path", "Enemy", false, false,
         "Missing node: \"Enemy\" from /root/Main is not there"},
        {"a needed node of another type", "Player", true, false,
         "Missing node: \"Player\" from /root/Main is of another type"},
    };
    for (const auto& c : cases) {
        log.clear();
        for (int i = 0; i < 3; ++i) {  // a lookup repeated each frame still says it once
            const bool found = c.typed ? main->get_node<engine::Timer>(c.path) != nullptr
                                       : main->get_node(c.path) != nullptr;
            EXPECT_EQ(found, c.found) << c.what;
        }
        const std::vector<std::string> expected =
            *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
        EXPECT_EQ(errors(), expected) << c.what;
    }
    EXPECT_EQ(testsupport::take_missing_node_errors().size(), 3u);

    log.clear();
    EXPECT_EQ(main->get_node_or_null("Player/Camera"), nullptr);
    EXPECT_EQ(main->get_node_or_null<engine::Timer>("Player"), nullptr);
    EXPECT_NE(main->get_node_or_null<engine::Timer>("Player/Camera2D"), nullptr);
    EXPECT_TRUE(errors().empty()) << "optional lookups stay quiet";
}

// Every tree reports its own faults: a second run with the same wrong path says so again.
TEST_F(NodeLookup, AFreshTreeReportsTheSameMissingNodeAgain) {
    main->get_node<engine::Timer>("Player/Camera");
    engine::SceneTree second;
    auto* other = second.root()->make_child<engine::Node>("Main");
    other->get_node<engine::Timer>("Player/Camera");
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(testsupport::take_missing_node_errors().size(), 2u);
}
