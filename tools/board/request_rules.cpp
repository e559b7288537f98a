/*
 * Checks the texts of a request and turns them into values the rest of the server can use, keeping
 * no state between calls. Checks answer with false or nothing, and the two that read names and
 * JSON posts also put the reason in `why`. A JSON post has its shape, score and identifier checked
 * first; its name then goes from UTF-8 to UTF-16, is composed, examined character by character and
 * turned back into UTF-8. The log helper works the other way, making request text printable.
 */
#include "request_rules.hpp"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace board {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_word_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The line and paragraph separators U+2028 and U+2029 have categories of their own in Unicode, so
// the control category alone would let them through.
bool is_control(UChar32 c) {
    return u_charType(c) == U_CONTROL_CHAR || c == 0x2028 || c == 0x2029;
}

// Characters that draw nothing or reorder the text around them (format characters hold the bidirectional
// overrides, zero-width characters and the tag characters) and private-use ones, which show differently on
// every device: each lets one name pass for another.
std::string hidden_character_problem(UChar32 c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    const int8_t type = u_charType(c);
    if (type == U_FORMAT_CHAR)
        return std::string("player_name holds an invisible or reordering character (") + code + ")";
    if (type == U_PRIVATE_USE_CHAR)
        return std::string("player_name holds a private-use character (") + code + ")";
    return {};
}

// Converts in two passes: the first has no buffer and only measures, so ICU's overflow status is
// the expected result there and not a failure. Malformed UTF-8 is an error in ICU, which is how
// the caller learns that the name is not valid.
std::optional<std::u16string> utf16_of(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string out(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::optional<std::u16string> composed(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) return std::nullopt;
    const auto length = static_cast<int32_t>(text.size());
    // Composition never makes a text longer.
    std::u16string out(text.size(), u'\0');
    const int32_t written = unorm2_normalize(nfc, text.data(), length, out.data(), length, &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<size_t>(written));
    return out;
}

// Measures first and then converts, as `utf16_of` does. A failure gives an empty text, which
// `normal_name` refuses because it is shorter than three bytes.
std::string utf8_of(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string out(static_cast<size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? out : std::string();
}

}  // namespace

bool valid_board(std::string_view board) {
    if (board.empty() || board.size() > 32) return false;
    for (const char c : board)
        if (!is_word_char(c) && c != '-' && c != '_') return false;
    return true;
}

bool valid_score_id(std::string_view id) {
    if (id.empty() || id.size() > 32) return false;
    for (const char c : id)
        if (!is_word_char(c)) return false;
    return true;
}

bool valid_post_id(std::string_view id) {
    if (id.size() < k_min_post_id || id.size() > k_max_post_id) return false;
    for (const char c : id)
        if (!is_word_char(c) && c != '-' && c != '_') return false;
    return true;
}

// Every check runs on the composed form, so a letter sent as base plus accent is counted and
// returned like its single-character equivalent where Unicode has one. On success `why` is left
// empty, because the loop overwrites it for each character; `parse_run_post` relies on that.
std::optional<std::string> normal_name(std::string_view name, std::string& why) {
    const auto wide = utf16_of(name);
    if (!wide) {
        why = "player_name is not valid UTF-8";
        return std::nullopt;
    }
    const auto nfc = composed(*wide);
    if (!nfc) {
        why = "player_name cannot be normalised";
        return std::nullopt;
    }
    int chars = 0;
    for (int32_t at = 0; at < static_cast<int32_t>(nfc->size());) {
        UChar32 c = 0;
        // Advances `at` by one or two UTF-16 units, so a character outside the basic plane is
        // examined and counted as one.
        U16_NEXT(nfc->data(), at, static_cast<int32_t>(nfc->size()), c);
        if (is_control(c)) {
            why = "player_name holds a control character";
            return std::nullopt;
        }
        why = hidden_character_problem(c);
        if (!why.empty()) return std::nullopt;
        ++chars;
    }
    std::string out = utf8_of(*nfc);
    // Looking at single bytes is enough here: in UTF-8 every byte of a multi-byte character is
    // 0x80 or above, so a byte that reads as a digit is a digit. Digits of other scripts do not
    // count as the suffix.
    if (out.size() < 3 || !is_digit(out[out.size() - 1]) || !is_digit(out[out.size() - 2])) {
        why = "player_name must be a nickname followed by two digits";
        return std::nullopt;
    }
    // The two digits are taken off before comparing: 22 characters pass as a nickname of 20, while
    // 23 leave 21 and are refused.
    if (chars - 2 > k_max_nickname) {
        why = "player_name is too long (at most " + std::to_string(k_max_nickname) +
              " characters and two digits)";
        return std::nullopt;
    }
    return out;
}

std::optional<ScorePost> parse_post(const std::string& body, std::string& why) {
    // The last argument turns exceptions off, so malformed JSON comes back as a discarded value
    // and is refused below.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "the body must be a JSON object";
        return std::nullopt;
    }
    const auto name = doc.find("player_name");
    if (name == doc.end() || !name->is_string()) {
        why = "player_name must be a text";
        return std::nullopt;
    }
    const auto score = doc.find("score");
    // Goes by how the number was written: 5 passes, while 5.0 and 1e3 are read as floating point
    // and refused even though their values are whole.
    if (score == doc.end() || !score->is_number_integer()) {
        why = "score must be a whole number";
        return std::nullopt;
    }
    ScorePost post{name->get<std::string>(), 0, {}};
    // Unsigned values above the signed range are refused as well, without going through a cast.
    if (score->is_number_unsigned()
            ? score->get<std::uint64_t>() > static_cast<std::uint64_t>(k_max_score)
            : (score->get<std::int64_t>() < 0 || score->get<std::int64_t>() > k_max_score)) {
        why = "score must be from 0 to " + std::to_string(k_max_score);
        return std::nullopt;
    }
    post.score = score->get<std::int64_t>();
    const auto post_id = doc.find("post_id");
    // The field may be left out, which keeps `post_id` empty, but once present it must be valid:
    // null or an empty text is refused, not taken as absent.
    if (post_id != doc.end()) {
        if (!post_id->is_string() || !valid_post_id(post_id->get_ref<const std::string&>())) {
            why = "post_id must be " + std::to_string(k_min_post_id) + " to " +
                  std::to_string(k_max_post_id) + " letters, digits, '-' or '_'";
            return std::nullopt;
        }
        post.post_id = post_id->get<std::string>();
    }
    auto normal = normal_name(post.player_name, why);
    if (!normal) return std::nullopt;
    post.player_name = std::move(*normal);
    return post;
}

// Eighteen digits at most keep `value` below 10^18, which fits in 64 signed bits, so the loop
// cannot overflow. The text "407" builds up as 4, 40, 407. Leading zeros are accepted but count
// towards the length.
std::optional<std::int64_t> parse_bounded(std::string_view text, std::int64_t lo, std::int64_t hi) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// The limit counts bytes of the input, and each escaped byte becomes four characters, so the
// result can be longer than `limit`. A newline comes out as \x0a. The backslash is escaped too, as
// \x5c, so that a request containing the literal text \x0a cannot be mistaken for an escaped
// newline.
std::string loggable(std::string_view text, size_t limit) {
    std::string out;
    for (const char c : text.substr(0, limit)) {
        // Where char is signed, a byte such as 0xE9 would be negative and print with extra leading
        // digits; the cast keeps it at two.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace board
