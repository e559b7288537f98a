// The shortest text of a number: short where a short text reads back exactly, and never a different value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/number_text.hpp"

namespace {

TEST(NumberText, ShortWhereAShortTextReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{5.0, "5"}, {2.5, "2.5"}, {0.1, "0.1"}, {-0.25, "-0.25"}, {0.0, "0"}, {1e21, "1e+21"}};
    for (const auto& c : cases) EXPECT_EQ(engine::shortest_text(c.value), c.text) << c.value;
    // A float's own shortest text, not the double it widens to ("0.800000011920929").
    EXPECT_EQ(engine::shortest_text(0.8f), "0.8");
    EXPECT_EQ(engine::shortest_text(0.95f), "0.95");
}

TEST(NumberText, EveryTextReadsBackAsTheSameValue) {
    const double doubles[] = {1.0 / 3.0,
                              0.1 + 0.2,
                              123456.789e-300,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              -2.0 / 7.0};
    for (double v : doubles) EXPECT_EQ(std::strtod(engine::shortest_text(v).c_str(), nullptr), v) << v;
    const float floats[] = {1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), std::nextafter(1.0f, 2.0f)};
    for (float v : floats) EXPECT_EQ(std::strtof(engine::shortest_text(v).c_str(), nullptr), v) << v;
    EXPECT_EQ(engine::shortest_text(1.0 / 3.0), "0.3333333333333333");
}

}  // namespace
