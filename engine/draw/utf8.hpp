#pragma once
// UTF-8 decoding for text drawing and editing.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Decodes the code point starting at `i` and moves `i` past it; broken bytes give U+FFFD.
char32_t utf8_next(std::string_view text, size_t& i);
/// Number of code points in the text.
size_t utf8_length(std::string_view text);
/// Appends a code point encoded as UTF-8.
void utf8_append(std::string& out, char32_t cp);
/// Byte offset of the code point with index `n` (the text's size when past the end).
size_t utf8_offset(std::string_view text, size_t n);

}  // namespace engine
