#pragma once
// Credits: the scene shown after the first victory over the Van. Its roll scrolls up over the space
// background, and its close button leads back to the menu through the black screen.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/node_2d.hpp"

namespace engine {
class Control;
class TextureButton;
}  // namespace engine

namespace quorvel {

class BlackScreen;

/// The credits scene's root "Credits". Its scene: "BackgroundParallax", "Camera2D", "Decor" (flapping
/// underpants and spinning stars), "CreditsLayer" with the scrolling column "CreditsPanel" (whose labels
/// "Headline", "Text" and "Thanks" show "ending_headline", "ending_text" and "ending_thanks") and
/// "CloseButton", and the "BlackScreen".
class Credits : public engine::Node2D {
  public:
    /// A credits root named "Credits".
    explicit Credits(std::string name = "Credits");

    /// Speed of the roll, reference pixels per second.
    float scroll_speed = 60.0f;
    /// How far the decorations bob up and down, reference pixels.
    float bob_height = 18.0f;
    /// Bobbing cycles per second.
    float bob_rate = 0.3f;

    /// Leaves the credits: the black screen fades in, then the menu scene opens; a second call does nothing.
    void close();
    /// True once the close has begun.
    bool is_closing() const { return closing_; }
    /// True once the roll has come to rest with its last line in the middle of the screen.
    bool is_roll_done() const { return roll_done_; }
    /// Places the column, the close button and the decorations for the drawn frame.
    void fit_to_screen();

    void ready() override;
    void process(double dt) override;
    void notification(engine::Notification what) override;

  private:
    void _on_BlackScreen_enabled();
    float roll_rest_y() const;

    BlackScreen* black_screen_ = nullptr;
    engine::Control* panel_ = nullptr;
    engine::Control* thanks_ = nullptr;
    engine::TextureButton* close_button_ = nullptr;
    engine::Node2D* decor_ = nullptr;
    std::vector<engine::Vec2> decor_homes_;
    float scale_ = 1.0f;
    double time_ = 0.0;
    bool closing_ = false;
    bool roll_done_ = false;
};

}  // namespace quorvel
