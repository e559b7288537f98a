#pragma once
// The look the settings and small panels share: the light plate, ink headings, picture-backed buttons,
// switches and sliders in the game's colours. Builders of those panels place these parts.

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"

namespace panel_parts {

/// Where a sliding panel waits above the screen and how long its slides last.
struct SlideLayout {
    /// Where the panel hides, above the screen (reference units).
    float hidden_y = -1000.0f;
    /// Seconds of a slide.
    double slide_time = 0.35;
};

/// Gives a sliding panel of `size` its hiding height, its slide time and the tween "SlideTween" its slides
/// run on, and puts it where it hides.
template <class P>
void give_slides(P& panel, const SlideLayout& l, engine::Vec2 size) {
    panel.hidden_y = l.hidden_y;
    panel.slide_time = l.slide_time;
    panel.set_rect({{0.0f, l.hidden_y}, size});
    panel.template make_child<engine::Tween>("SlideTween");
}

/// Colours and sizes of the shared parts (reference units).
struct PanelStyle {
    /// Text on the light plate.
    engine::Color ink{0.114f, 0.106f, 0.180f};
    /// Headings of a panel's sections.
    engine::Color heading{0.24f, 0.33f, 0.62f};
    /// Notes under disabled buttons.
    engine::Color note{0.55f, 0.32f, 0.30f};
    /// Text of a disabled button.
    engine::Color disabled_ink{0.55f, 0.56f, 0.62f};
    /// The filled part of a slider and a switch that is on.
    engine::Color accent{0.25f, 0.74f, 0.93f};
    /// The empty part of a slider and a switch that is off.
    engine::Color track{0.80f, 0.82f, 0.88f};
    /// Font size of a panel's title.
    int title_font = 50;
    /// Font size of a section heading.
    int heading_font = 36;
    /// Font size of body text, captions and switches.
    int body_font = 30;
    /// Font size of notes.
    int note_font = 22;
    /// Height of a button.
    float button_height = 84.0f;
    /// Height of a slider.
    float slider_height = 48.0f;
};

/// The shared style.
const PanelStyle& style();
/// Gives a panel the light plate picture.
void plate(engine::Panel* panel);
/// A label with the shared ink at a font size, aligned as asked.
engine::Label* text(engine::Node* parent, const std::string& name, const std::string& key, int font,
                    engine::Color color, engine::HAlign align = engine::HAlign::Left);
/// A section heading.
engine::Label* heading(engine::Node* parent, const std::string& name, const std::string& key);
/// A note under a button, hidden until a panel shows it.
engine::Label* note(engine::Node* parent, const std::string& name);
/// A button drawn with the plate button pictures ("green" for the main choice of a panel).
engine::Button* text_button(engine::Node* parent, const std::string& name, const std::string& key,
                            float width, bool green = false);
/// An on/off switch with its caption.
engine::CheckButton* switch_button(engine::Node* parent, const std::string& name, const std::string& key);
/// A slider over a range with a step.
engine::HSlider* slider(engine::Node* parent, const std::string& name, double min, double max, double step,
                        float width);

}  // namespace panel_parts
