// The run report's frame source lives only as long as the report it was begun with.

#include <gtest/gtest.h>

#include "engine/core/report.hpp"

namespace {

TEST(Report, AResetForgetsTheFrameSourceSoALaterMilestoneCallsNothing) {
    auto& report = engine::Report::get();
    report.reset();
    int calls = 0;
    report.begin([&calls] {
        ++calls;
        return std::uint64_t{42};
    });
    report.milestone("before");
    ASSERT_EQ(report.milestones().size(), 1u);
    EXPECT_EQ(report.milestones()[0].frame, 42u);
    EXPECT_EQ(calls, 1);
    // The owner of the source (a test's tree) may be gone after this.
    report.reset();
    report.milestone("after");
    EXPECT_TRUE(report.milestones().empty()) << "a report that is not collecting keeps no milestones";
    EXPECT_EQ(calls, 1);
    report.reset();
}

}  // namespace
