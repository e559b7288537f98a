#pragma once
// Which web pages may call the board from a browser: the origins the operator lists, nothing else.

#include <string>
#include <vector>

#include "http_exchange.hpp"

namespace board {

/// Adds the CORS fields for listed origins and answers their preflight requests.
class CorsPolicy {
  public:
    /// A policy for these origins ("https://game.example.org"); none allows no page at all.
    explicit CorsPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}
    /// True for a browser's preflight request (OPTIONS with Access-Control-Request-Method).
    static bool is_preflight(const HttpRequest& request);
    /// The answer to a preflight: 204 with the allowed methods and fields for a listed origin, else 403.
    HttpAnswer preflight(const HttpRequest& request) const;
    /// Adds the fields that let a listed origin read `answer`.
    void decorate(const HttpRequest& request, HttpAnswer& answer) const;

  private:
    bool allows(const std::string& origin) const;

    std::vector<std::string> origins_;
};

}  // namespace board
