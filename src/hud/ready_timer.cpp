/*
 * Shows a followed timer's remaining time on a bar and the resume countdown as a whole number,
 * both refreshed every frame. The box normally runs through the tree's pause, but ready makes it
 * stop with the pause until the training has been shown.
 */
#include "hud/ready_timer.hpp"

#include <cmath>
#include <string>

#include "engine/core/timer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_progress.hpp"
#include "state/global_state.hpp"

namespace quorvel {

ReadyTimer::ReadyTimer(std::string name) : engine::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
    set_pause_mode(engine::PauseMode::Process);
}

void ReadyTimer::ready() {
    start_countdown_ = get_node<engine::Timer>("StartCountdown");
    pause_countdown_ = get_node<engine::Timer>("PauseCountdown");
    start_bar_ = get_node<engine::TextureProgress>("StartBar");
    countdown_value_ = get_node<engine::Label>("CountdownValue");
    // The very first countdown waits for the training, which pauses the tree while it runs.
    if (!G().WAS_TRAINING_SHOWED) set_stop_on_pause(true);
    // With a screen factor of 1.5 and the default share of 0.8 the box is drawn at 1.2.
    const auto s = static_cast<float>(box_scale * G().get_screen_square_diff());
    rect_scale = {s, s};
    set_process(true);
}

// The timer is not owned: it must outlive its use here or be replaced, and null leaves the bar at
// its last value.
void ReadyTimer::follow(engine::Timer* timer) {
    followed_ = timer;
}

void ReadyTimer::set_stop_on_pause(bool stop) {
    set_pause_mode(stop ? engine::PauseMode::Stop : engine::PauseMode::Process);
}

bool ReadyTimer::stops_on_pause() const {
    return get_pause_mode() == engine::PauseMode::Stop;
}

void ReadyTimer::process(double) {
    if (followed_ && start_bar_) start_bar_->set_value(followed_->time_left());
    // The figure counts half seconds, rounded to the nearest: 1.5 seconds left shows 3, and 1.2
    // shows 2.
    if (countdown_value_ && pause_countdown_)
        countdown_value_->set_text(
            std::to_string(static_cast<long>(std::lround(pause_countdown_->time_left() * 2.0))));
}

}  // namespace quorvel
