#pragma once
// ReadyTimer: the get-ready bar before play and the resume countdown figure after a pause.

#include "engine/ui/control.hpp"

namespace engine {
class Label;
class TextureProgress;
class Timer;
}  // namespace engine

namespace quorvel {

/// The box "ReadyTimer": "StartCountdown" and "PauseCountdown" (one-shot timers), "StartBar" (with the label
/// "GetReady") and the countdown figure "CountdownValue".
class ReadyTimer : public engine::Control {
    QV_DUPLICABLE(ReadyTimer)
  public:
    /// A box named "ReadyTimer" that runs while the tree is paused.
    explicit ReadyTimer(std::string name = "ReadyTimer");

    /// Share of the screen-area factor the box is scaled by.
    float box_scale = 0.8f;

    /// The bar shows this timer's time left every frame from now on.
    void follow(engine::Timer* timer);
    /// True: the box (and its countdowns) stops while the tree is paused; false: it runs through the pause.
    void set_stop_on_pause(bool stop);
    /// True while the box stops with the tree's pause.
    bool stops_on_pause() const;

    /// The get-ready countdown.
    engine::Timer* start_countdown() const { return start_countdown_; }
    /// The resume countdown.
    engine::Timer* pause_countdown() const { return pause_countdown_; }
    /// The get-ready bar.
    engine::TextureProgress* start_bar() const { return start_bar_; }
    /// The countdown figure.
    engine::Label* countdown_value() const { return countdown_value_; }

    void ready() override;
    void process(double dt) override;

  private:
    engine::Timer* start_countdown_ = nullptr;
    engine::Timer* pause_countdown_ = nullptr;
    engine::TextureProgress* start_bar_ = nullptr;
    engine::Label* countdown_value_ = nullptr;
    engine::Timer* followed_ = nullptr;
};

}  // namespace quorvel
