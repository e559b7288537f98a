#include "engine/ui/text_source.hpp"

#include "engine/core/translations.hpp"
#include "engine/draw/utf8.hpp"

namespace engine {

const std::string& shown_text(const std::string& key) {
    // Numbers and composed texts are shown as they are; only known keys are translated.
    if (key.empty() || !Translations::get().has(key)) return key;
    return Translations::get().tr(key);
}

std::string to_upper_utf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = utf8_next(text, i);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
            c -= 0x20;
        else if (c >= 0x450 && c <= 0x45F)
            c -= 0x50;
        utf8_append(out, c);
    }
    return out;
}

}  // namespace engine
