/*
 * Gives an address to the override when one is set; otherwise it only logs it when there is no
 * current app or the app is headless, and else passes it to SDL, returning false if SDL reports an
 * error.
 */
#include "engine/services/url_opener.hpp"

#include <SDL.h>

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::function<bool(const std::string&)> url_opener_override;

bool open_url(const std::string& url) {
    if (url_opener_override) return url_opener_override(url);
    const App* app = App::current();
    if (!app || app->config().headless) {
        log_line("Opening " + url + " (headless: not opened)");
        return true;
    }
    log_line("Opening " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_line(std::string("The system could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
