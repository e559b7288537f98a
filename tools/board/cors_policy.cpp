/*
 * Decides by the Origin field whether a browser page may use the board. Preflights are answered
 * here in full, while other answers only get extra fields; both depend on allows.
 */
#include "cors_policy.hpp"

#include <algorithm>

namespace board {

bool CorsPolicy::is_preflight(const HttpRequest& request) {
    return request.method == "OPTIONS" && !request.header("Access-Control-Request-Method").empty();
}

bool CorsPolicy::allows(const std::string& origin) const {
    // The comparison is exact: a trailing slash or a different port makes another origin.
    return !origin.empty() && std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

HttpAnswer CorsPolicy::preflight(const HttpRequest& request) const {
    const std::string origin = request.header("Origin");
    if (!allows(origin))
        return {403,
                R"({"error":"this origin may not call the board"})",
                "application/json",
                {},
                "this origin may not call the board",
                {}};
    HttpAnswer answer{204, "", "", {}, "", ""};
    // The origin is echoed, not "*", so Vary keeps caches from serving one origin's answer to
    // another. Browsers may reuse the preflight for 600 seconds, ten minutes.
    answer.headers = {{"Access-Control-Allow-Origin", origin},
                      {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                      {"Access-Control-Allow-Headers", "X-Api-Key, Content-Type, X-Game-Id, X-Game-Version"},
                      {"Access-Control-Max-Age", "600"},
                      {"Vary", "Origin"}};
    return answer;
}

void CorsPolicy::decorate(const HttpRequest& request, HttpAnswer& answer) const {
    const std::string origin = request.header("Origin");
    // An unlisted origin still gets its answer, but without the field the browser needs to let the
    // page read it.
    if (!allows(origin)) return;
    answer.headers.emplace_back("Access-Control-Allow-Origin", origin);
    answer.headers.emplace_back("Vary", "Origin");
}

}  // namespace board
