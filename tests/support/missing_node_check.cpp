// Every test program fails a test whose run logged a failed lookup of a node the code needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "support/missing_node_check.hpp"

namespace testsupport {

namespace {

std::vector<std::string>& missing_lines() {
    static std::vector<std::string> lines;
    return lines;
}

class MissingNodeCheck : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        missing_lines().clear();
        watcher_ = engine::Log::get().add_watcher([](const std::string& line) {
            if (line.starts_with(engine::k_missing_node_error)) missing_lines().push_back(line);
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::Log::get().remove_watcher(watcher_);
        for (const std::string& line : missing_lines()) ADD_FAILURE() << "the run logged: " << line;
        missing_lines().clear();
    }

  private:
    int watcher_ = 0;
};

// Installed before main runs the tests, so every program that links this file gets the check.
const bool k_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MissingNodeCheck);
    return true;
}();

}  // namespace

std::vector<std::string> take_missing_node_errors() {
    std::vector<std::string> taken;
    taken.swap(missing_lines());
    return taken;
}

}  // namespace testsupport
