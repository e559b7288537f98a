#pragma once
// Opening an address (a web page, a folder) with the system's default handler.

#include <functional>
#include <string>

namespace engine {

/// Opens `url` with the system's default handler; false when the system refused. Headless runs only log
/// the address, so tests and scripts never start a browser.
bool open_url(const std::string& url);
/// While set, `open_url` hands every address to this instead (tests watch it).
extern std::function<bool(const std::string&)> url_opener_override;

}  // namespace engine
