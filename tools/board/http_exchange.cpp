/*
 * Looks up header fields and query parameters of a received request. The query stays undecoded
 * until a lookup has split it, so an escaped '&' or '=' inside a key or value cannot be taken for
 * a separator.
 */
#include "http_exchange.hpp"

#include <strings.h>

namespace board {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> percent_decoded(std::string_view text, bool plus_is_space) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+' && plus_is_space) {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else {
            // An escape needs two characters after the '%': "%4" at the end is refused, while
            // "%41" gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return out;
}

std::string HttpRequest::header(std::string_view name) const {
    for (const auto& [field, value] : headers)
        if (field.size() == name.size() && strncasecmp(field.data(), name.data(), name.size()) == 0)
            return value;
    return {};
}

std::optional<std::string> HttpRequest::param(std::string_view name) const {
    std::string_view rest = query;
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const size_t eq = pair.find('=');
        const auto key = percent_decoded(pair.substr(0, eq), true);
        // A key with a broken escape is passed over like one of another name, so the first
        // readable match wins.
        if (!key || *key != name) continue;
        if (eq == std::string_view::npos) return std::string();
        const auto value = percent_decoded(pair.substr(eq + 1), true);
        // A broken escape in the value gives "", so the caller sees the parameter as present but
        // empty.
        return value ? *value : std::string();
    }
    return std::nullopt;
}

}  // namespace board
