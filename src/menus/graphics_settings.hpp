#pragma once
// GraphicsSettings: the first-start graphics chooser. It shows live particle samples of the game's items
// at the chosen quality, so the player sees what each level costs before the first run.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/draw/canvas_layer.hpp"

namespace engine {
class ColorRect;
class Control;
class HSlider;
class Label;
class Node2D;
class Tween;
}  // namespace engine

namespace quorvel {

class ItemCatalogue;

/// The scene "Scenes&Scripts/GraphicsSettings": a dark backdrop, a plate with the level slider, its name
/// and description, rows of samples under the markers of "SpawnParticles" and "ExplosionParticles", and
/// the confirm button. It removes itself once it has slid away.
class GraphicsSettings : public engine::CanvasLayer {
  public:
    /// A chooser named "GraphicsSettings" drawn above the menu.
    explicit GraphicsSettings(std::string name = "GraphicsSettings");

    /// Raised by the confirm button: the main menu brings back its buttons and the level display.
    engine::Signal<> show_main_menu;

    /// True while the chooser is on the screen.
    bool is_showed = false;
    /// Seconds of a slide.
    double slide_time = 0.35;
    /// Seconds of the backdrop's fade.
    double fade_time = 0.25;
    /// Opacity of the backdrop when shown.
    float dark_alpha = 0.78f;
    /// Scale of the samples.
    float sample_scale = 0.5f;

    /// Shows level `n`: its name, description and the slider's place.
    void show_level(int n);
    /// Slides the chooser in and darkens the backdrop.
    void showing();
    /// Slides it away and clears the backdrop; it removes itself when done.
    void hiding();
    /// The samples now placed (for tests).
    int sample_count() const;

    void ready() override;

  private:
    void add_samples();
    void remove_samples();
    void place_group(engine::Node2D* group, float y);
    void _on_GraphicsSlider_value_changed(double value);
    void _on_Mount_pressed();
    void _on_Tween_all_completed();

    ItemCatalogue* item_catalogue_ = nullptr;
    engine::Control* content_ = nullptr;
    engine::ColorRect* dark_ = nullptr;
    engine::HSlider* slider_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* description_ = nullptr;
    engine::Node2D* spawn_markers_ = nullptr;
    engine::Node2D* explosion_markers_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace quorvel
