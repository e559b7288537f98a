// The board's post rate limiter on its own clock (refill, ceiling, the table's limit) and the escaping
// that keeps a request's text from forging log lines.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "post_rate_limiter.hpp"
#include "request_rules.hpp"

namespace {

using board::PostRateLimiter;
using Clock = PostRateLimiter::Clock;
using std::chrono::seconds;

// All calls carry the same instant, so nothing refills between them and the count is what the
// client had left. The client ends up with nothing to spend, which the next call in a test relies
// on. The cap of 1000 ends the loop when nothing is refused.
int allowed_in_a_row(PostRateLimiter& limiter, const std::string& client, Clock::time_point at) {
    int n = 0;
    while (n < 1000 && limiter.allow(client, at)) ++n;
    return n;
}

TEST(PostRateLimiter, TheBurstThenTheSteadyRateAndNeverMoreThanTheBurst) {
    PostRateLimiter limiter(60, 5);  // one a second after a burst of five
    const Clock::time_point t0 = Clock::now();
    EXPECT_EQ(allowed_in_a_row(limiter, "a", t0), 5);
    EXPECT_EQ(allowed_in_a_row(limiter, "a", t0 + seconds(1)), 1) << "one token a second";
    // The bucket was emptied at one second, so the two seconds since then give two posts.
    EXPECT_EQ(allowed_in_a_row(limiter, "a", t0 + seconds(3)), 2);
    // A long rest refills to the burst and no further.
    EXPECT_EQ(allowed_in_a_row(limiter, "a", t0 + seconds(3600)), 5);
    EXPECT_EQ(allowed_in_a_row(limiter, "b", t0 + seconds(3600)), 5) << "each client has its own bucket";
}

TEST(PostRateLimiter, AFullTableForgetsRestedClientsAndRefusesNewOnesWhileAllAreBusy) {
    // With a burst of one, a single post empties a client's bucket, and one second fills it again.
    PostRateLimiter limiter(60, 1);
    const Clock::time_point t0 = Clock::now();
    // This has to equal the limiter's own limit: with a larger table the newcomer would be let in
    // at t0, and with a smaller one the loop would fail.
    constexpr int k_table = 50'000;
    for (int i = 0; i < k_table; ++i) ASSERT_TRUE(limiter.allow("c" + std::to_string(i), t0)) << i;
    EXPECT_FALSE(limiter.allow("newcomer", t0)) << "every known client is still busy";
    EXPECT_TRUE(limiter.allow("newcomer", t0 + seconds(2))) << "rested clients are forgotten to make room";
}

TEST(PostRateLimiter, NoRateAllowsEverything) {
    PostRateLimiter limiter(0, 1);
    // 1000 is the helper's cap, so no call was refused, although the burst is one.
    EXPECT_EQ(allowed_in_a_row(limiter, "a", Clock::now()), 1000);
}

TEST(Loggable, EveryControlCharacterAndTheBackslashAreEscaped) {
    for (int c = 0; c < 256; ++c) {
        // Joining a single char keeps the zero byte inside the text, where a C string would end at
        // it.
        const std::string text = std::string("a") + static_cast<char>(c) + "b";
        const std::string out = board::loggable(text);
        // Bytes from 0x80 up count as not plain, so UTF-8 letters are escaped byte by byte.
        const bool plain = c >= 0x20 && c < 0x7F && c != '\\';
        if (plain) {
            EXPECT_EQ(out, text) << c;
            continue;
        }
        char expected[16];
        // A newline, 10, gives a\x0ab and the backslash, 92, gives a\x5cb.
        std::snprintf(expected, sizeof expected, "a\\x%02xb", c);
        EXPECT_EQ(out, expected) << c;
        for (const char o : out) EXPECT_TRUE(o >= 0x20 && o < 0x7F) << c;
    }
    // The limit counts the text kept and the dots come on top, so 10 gives 13 characters.
    EXPECT_EQ(board::loggable(std::string(100, 'x'), 10), std::string(10, 'x') + "...");
}

}  // namespace
