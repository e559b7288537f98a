/*
 * Shows one training step at a time by revealing its translated text through the sibling Tween,
 * which drives percent_visible from 0 to 1.
 */
#include "hud/instructions.hpp"

#include "engine/core/log.hpp"
#include "engine/core/translations.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/utf8.hpp"

namespace quorvel {

Instructions::Instructions(std::string name) : engine::Label(std::move(name)) {
    hide();
}

void Instructions::ready() {
    // Filled only while empty, so lines set beforehand stay and a second call adds no duplicates.
    if (!lines.empty()) return;
    for (const char* key : k_line_keys) lines.push_back(engine::tr(key));
}

engine::Tween* Instructions::tween() const {
    return get_node<engine::Tween>("../Tween");
}

double Instructions::reveal_time(const std::string& text) {
    // Counts decoded characters, not bytes, and skips line breaks: 45 letters in two rows take 1.5
    // seconds.
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
        if (engine::utf8_next(text, i) != U'\n') ++count;
    return static_cast<double>(count) / k_chars_per_second;
}

void Instructions::show_line(int line) {
    if (line < 0 || line >= static_cast<int>(lines.size())) {
        engine::log_once("The training has no line " + std::to_string(line));
        return;
    }
    hide();
    const std::string& text = lines[static_cast<size_t>(line)];
    set_text(text);
    if (line == k_last_line) set_position({get_position().x, last_line_y});
    // Emptied before show(), so the new text is not seen whole ahead of its reveal.
    set_percent_visible(0.0f);
    if (engine::Tween* tw = tween()) {
        tw->interpolate<float>(
            this, "percent_visible", [this](float f) { set_percent_visible(f); }, 0.0f, 1.0f,
            reveal_time(text));
        tw->start();
    } else {
        set_percent_visible(1.0f);
    }
    show();
}

}  // namespace quorvel
