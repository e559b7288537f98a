/*
 * Runs a rolling end page. ready() finds the nodes, records where the decorations stand, saves a
 * progress flag and lays the page out; process() then bobs the decorations and moves the column up
 * until it rests. The close button and the back request both lead to close(), which hands over to
 * the black screen, and its signal triggers the scene change. scale_, set in fit_to_screen(), ties
 * the layout, the roll's speed and its resting place together.
 */
#include "menus/credits.hpp"

#include <cmath>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/texture_button.hpp"
#include "hud/black_screen.hpp"
#include "scenes/scene_registry.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr engine::Vec2 k_reference{1920.0f, 1080.0f};
constexpr double k_two_pi = 6.283185307179586;
// Room between the close button and the screen's top and right edges, reference pixels.
constexpr float k_close_margin = 30.0f;
}  // namespace

Credits::Credits(std::string name) : engine::Node2D(std::move(name)) {}

void Credits::ready() {
    black_screen_ = get_node<BlackScreen>("BlackScreen");
    panel_ = get_node<engine::Control>("CreditsLayer/CreditsPanel");
    thanks_ = get_node<engine::Control>("CreditsLayer/CreditsPanel/Thanks");
    close_button_ = get_node<engine::TextureButton>("CreditsLayer/CloseButton");
    decor_ = get_node<engine::Node2D>("Decor");
    // Homes are stored in child order for Node2D children, and process() counts the same way, so
    // the nth home belongs to the nth such child.
    if (decor_)
        for (const auto& child : decor_->get_children())
            if (auto* item = dynamic_cast<engine::Node2D*>(child.get()))
                decor_homes_.push_back(item->position);
    if (close_button_)
        close_button_->pressed.connect(this, [this] {
            if (closing_) return;
            SOUNDS().play_effect("Button_Click");
            close();
        });
    if (black_screen_) {
        // Connected before the fade starts; the handler ignores the signal until close() has set
        // closing_.
        black_screen_->enabled.connect(this, &Credits::_on_BlackScreen_enabled);
        black_screen_->disabling();
    }
    SOUNDS().music_off();
    GlobalState& g = G();
    g.WAS_VAN_SECOND_DIALOG_SHOWED = true;
    // Written at once, so the Van stays quiet after its defeat even if the game is closed here.
    g.save_all();
    fit_to_screen();
    set_process(true);
}

void Credits::fit_to_screen() {
    const engine::Vec2 screen = engine::screen_size();
    // Width alone sets the scale: a 960 pixel wide screen gives 0.5. A zero width falls back to 1.
    scale_ = screen.x > 0.0f ? screen.x / k_reference.x : 1.0f;
    if (panel_) {
        // The column is arranged first, because the width below and roll_rest_y() read sizes and
        // positions from that layout.
        if (auto* column = dynamic_cast<engine::Container*>(panel_)) column->arrange();
        panel_->rect_scale = {scale_, scale_};
        const float width = panel_->get_size().x * scale_;
        // An unfinished roll starts again just under the bottom edge; a finished one goes straight
        // to its resting place.
        panel_->set_position({(screen.x - width) * 0.5f, roll_done_ ? roll_rest_y() : screen.y});
    }
    if (close_button_) {
        close_button_->rect_scale = {scale_, scale_};
        const float side = close_button_->get_size().x * scale_;
        close_button_->set_position({screen.x - side - k_close_margin * scale_, k_close_margin * scale_});
    }
    if (decor_) decor_->scale = {scale_, scale_};
    if (auto* camera = get_node<engine::Camera2D>("Camera2D")) {
        camera->position = screen * 0.5f;
        camera->reset_smoothing();
    }
}

// Gives the column's y at which the middle of "Thanks" meets the middle of the screen. With a
// height of 1080, a scale of 0.5 and a label centre at 1500, that is 540 - 750 = -210.
float Credits::roll_rest_y() const {
    const engine::Vec2 screen = engine::screen_size();
    if (!thanks_) return screen.y * 0.5f;
    const float centre = thanks_->get_position().y + thanks_->get_size().y * 0.5f;
    return screen.y * 0.5f - centre * scale_;
}

void Credits::process(double dt) {
    time_ += dt;
    if (decor_) {
        // Like the items of a run, the light decorations take the background's drifting colour.
        const auto& c = G().BACKGROUND_COLORS;
        decor_->modulate = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
        const engine::Vec2 screen = engine::screen_size();
        // Homes are reference-screen places; they spread with the screen while the pictures keep their shape.
        const engine::Vec2 spread{1.0f, scale_ > 0.0f ? screen.y / k_reference.y / scale_ : 1.0f};
        size_t i = 0;
        for (const auto& child : decor_->get_children()) {
            auto* item = dynamic_cast<engine::Node2D*>(child.get());
            if (!item || i >= decor_homes_.size()) continue;
            // Each item runs 0.37 of a cycle ahead of the one before, so neighbours don't bob in
            // step.
            const double wave = std::sin((time_ * bob_rate + 0.37 * static_cast<double>(i)) * k_two_pi);
            item->position =
                decor_homes_[i] * spread + engine::Vec2{0.0f, bob_height * static_cast<float>(wave)};
            ++i;
        }
    }
    if (!panel_ || roll_done_) return;
    const float rest = roll_rest_y();
    float y = panel_->get_position().y - scroll_speed * scale_ * static_cast<float>(dt);
    // A long frame can step past the resting place, so y is held there and the roll ends.
    if (y <= rest) {
        y = rest;
        roll_done_ = true;
    }
    panel_->set_position({panel_->get_position().x, y});
}

void Credits::notification(engine::Notification what) {
    // The phone's back button leaves the credits the way the close button does.
    if (what == engine::Notification::GoBackRequest) close();
}

void Credits::close() {
    if (closing_) return;
    // Set before the fade or the direct call, since _on_BlackScreen_enabled() does nothing while
    // it is false.
    closing_ = true;
    if (black_screen_)
        black_screen_->enabling();
    else
        _on_BlackScreen_enabled();
}

void Credits::_on_BlackScreen_enabled() {
    if (!closing_) return;
    engine::SceneTree* tree = get_tree();
    if (!tree) return;
    if (tree->has_scene(k_start_scene)) {
        tree->change_scene(k_start_scene);
        return;
    }
    engine::log_line("Credits closed: the menu scene is not part of this build");
    tree->quit();
}

}  // namespace quorvel
