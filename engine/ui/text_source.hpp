#pragma once
// What the interface shows for a text it is given: its translation when it is a known key, else itself.

#include <string>

namespace engine {

/// The translation of `key` in the current locale when it has one; otherwise `key` itself, with no log line.
const std::string& shown_text(const std::string& key);
/// Capital letters of a UTF-8 text (Latin, Latin-1 and Cyrillic letters; other characters stay).
std::string to_upper_utf8(const std::string& text);

}  // namespace engine
