#pragma once
// What the board server accepts from the outside: every rule a request must pass before it reaches a store.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

/// Longest nickname, in characters, before its two-digit suffix.
constexpr int k_max_nickname = 20;
/// Highest score a post may carry.
constexpr std::int64_t k_max_score = 1'000'000'000;
/// Most scores one top-list request gives.
constexpr int k_max_top = 100;
/// Largest request body, in bytes.
constexpr size_t k_max_body = 4096;

/// Shortest and longest client-chosen post identifier.
constexpr size_t k_min_post_id = 16;
constexpr size_t k_max_post_id = 64;

/// A post that passed the rules.
struct ScorePost {
    /// The name in its composed (NFC) form.
    std::string player_name;
    std::int64_t score = 0;
    /// The client's identifier of this post, "" when it sent none.
    std::string post_id;
};

/// True for a board name: 1 to 32 letters, digits, '-' or '_'.
bool valid_board(std::string_view board);
/// True for a score identifier as the stores make them: 1 to 32 letters and digits.
bool valid_score_id(std::string_view id);
/// True for a post identifier: 16 to 64 letters, digits, '-' or '_'.
bool valid_post_id(std::string_view id);
/// The name in its composed (NFC) form, or nothing with `why` filled when it is not acceptable: valid UTF-8
/// without control, format (invisible or bidirectional), private-use or tag characters, a nickname of 1 to
/// `k_max_nickname` characters followed by two digits.
std::optional<std::string> normal_name(std::string_view name, std::string& why);
/// Reads a post body; on refusal gives nothing and fills `why`.
std::optional<ScorePost> parse_post(const std::string& body, std::string& why);
/// Reads a whole decimal number from `lo` to `hi` (no sign, no spaces, no fraction).
std::optional<std::int64_t> parse_bounded(std::string_view text, std::int64_t lo, std::int64_t hi);
/// A text safe to put in a log line: control characters and bytes outside printable ASCII are escaped, and
/// it is cut at `limit` bytes.
std::string loggable(std::string_view text, size_t limit = 80);

}  // namespace board
