#pragma once
// One request and its answer as the board's routes see them, whatever carried them over the network.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace board {

/// A request that passed the HTTP layer: its target split and decoded, its header fields and body.
struct HttpRequest {
    /// "GET", "POST", ...
    std::string method;
    /// The path, undecoded (a route decodes what it captures).
    std::string path;
    /// The text after '?', undecoded.
    std::string query;
    /// The header fields in the order received.
    std::vector<std::pair<std::string, std::string>> headers;
    /// The body (at most the server's body limit).
    std::string body;
    /// The client's address, for the post limit and the log.
    std::string remote_address;

    /// The value of a header field (case-insensitive name), "" when absent.
    std::string header(std::string_view name) const;
    /// The decoded value of a query parameter, nothing when absent.
    std::optional<std::string> param(std::string_view name) const;
};

/// What the server sends back.
struct HttpAnswer {
    /// The status code.
    int status = 200;
    /// The body, JSON unless `content_type` says otherwise.
    std::string body;
    /// Its media type.
    std::string content_type = "application/json";
    /// Extra header fields.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Why the request was refused, for the log ("" when it was not): the reason the client reads.
    std::string refusal;
    /// What only the log learns of a refusal (a store's failure).
    std::string refusal_detail;
};

/// Decodes %XX escapes (and '+' as a space when `plus_is_space`); nothing when an escape is malformed.
std::optional<std::string> percent_decoded(std::string_view text, bool plus_is_space = false);

}  // namespace board
