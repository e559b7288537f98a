#pragma once
// MenuScreen: one of the four full-screen screens of the menu scene, laid around the view, that slide in
// and out.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {
class Tween;
class VisibilityNotifier2D;
}  // namespace engine

namespace quorvel {

/// A screen-sized control that starts beside the view and slides with its own animator ("<Name>Move").
class MenuScreen : public engine::Control {
  public:
    /// Where a screen waits when it is not shown.
    enum class Side { Centre, Left, Right, Below };

    /// A screen named `name` that waits at `side`.
    MenuScreen(std::string name, Side side);

    /// Raised by the screen's way back: the start scene slides the main menu in again.
    engine::Signal<> move_to_main_menu;

    /// Where the screen waits.
    Side side;
    /// Extra room below the view for a screen that waits below, in units of the reference screen.
    float below_gap = 100.0f;
    /// The value of the start scene's `what_on_screen` while the screen's centre is in view (empty: none).
    std::string notifier_name;

    /// The global position the screen waits at when it is not shown.
    engine::Vec2 start_position() const;
    /// Slides the screen's global position to `target` (cubic, ease-out).
    void slide_to(engine::Vec2 target, double seconds);
    /// True while the screen slides.
    bool is_sliding() const;
    /// Closes a picture the screen shows over itself (the notes' full-screen view); nothing by default.
    virtual void close_full_screen() {}
    /// Switches to another page of the screen ("Cosmetics", "Bonuses" for the shop); nothing by default.
    virtual void change_page(const std::string& page) { (void)page; }
    /// The notifier that watches the screen's centre, if it has one.
    engine::VisibilityNotifier2D* notifier() const { return notifier_; }

    void ready() override;

  protected:
    /// Told when a slide starts, with the animated object and property.
    virtual void slide_started(engine::Object* object, const std::string& key) {
        (void)object;
        (void)key;
    }
    /// Told when a slide ends, with the animated object and property.
    virtual void slide_ended(engine::Object* object, const std::string& key) {
        (void)object;
        (void)key;
    }

  private:
    void _on_Move_tween_completed(engine::Object* object, std::string key);
    void _on_notifier_screen_entered();

    engine::Tween* move_ = nullptr;
    engine::VisibilityNotifier2D* notifier_ = nullptr;
};

}  // namespace quorvel
