#include "request_rules.hpp"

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

// Decodes one UTF-8 character at `at`; false on an invalid, overlong or surrogate sequence.
bool next_code_point(std::string_view text, size_t& at, char32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        out = lead;
        ++at;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, out = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, out = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, out = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (at + static_cast<size_t>(extra) >= text.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(at + static_cast<size_t>(i));
        if ((c & 0xC0) != 0x80) return false;
        out = (out << 6) | (c & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return out >= min && out <= 0x10FFFF && !(out >= 0xD800 && out <= 0xDFFF);
}

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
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

std::string name_problem(std::string_view name) {
    int chars = 0;
    for (size_t at = 0; at < name.size();) {
        char32_t c = 0;
        if (!next_code_point(name, at, c)) return "player_name is not valid UTF-8";
        if (is_control(c)) return "player_name holds a control character";
        ++chars;
    }
    if (name.size() < 3 || !is_digit(name[name.size() - 1]) || !is_digit(name[name.size() - 2]))
        return "player_name must be a nickname followed by two digits";
    if (chars - 2 > k_max_nickname)
        return "player_name is too long (at most " + std::to_string(k_max_nickname) +
               " characters and two digits)";
    return {};
}

std::optional<ScorePost> parse_post(const std::string& body, std::string& why) {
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
    if (score == doc.end() || !score->is_number_integer()) {
        why = "score must be a whole number";
        return std::nullopt;
    }
    ScorePost post{name->get<std::string>(), 0};
    // Unsigned values above the signed range are refused as well, without going through a cast.
    if (score->is_number_unsigned()
            ? score->get<std::uint64_t>() > static_cast<std::uint64_t>(k_max_score)
            : (score->get<std::int64_t>() < 0 || score->get<std::int64_t>() > k_max_score)) {
        why = "score must be from 0 to " + std::to_string(k_max_score);
        return std::nullopt;
    }
    post.score = score->get<std::int64_t>();
    why = name_problem(post.player_name);
    if (!why.empty()) return std::nullopt;
    return post;
}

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

std::string loggable(std::string_view text, size_t limit) {
    std::string out;
    for (const char c : text.substr(0, limit)) {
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
