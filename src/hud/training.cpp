/*
 * Leads a new player through eight timed steps over the paused run, then fades out and lets the
 * run go on. The step timer starts a step, which either shows its line at once or first fades in a
 * mock-up of a HUD element; the tween's completion signal then shows the line or moves
 * instruction_num on and restarts the timer. Once the last line is revealed, a tap or key press
 * fades out the whole control, and the end of that fade calls finish(). The mock-ups must be
 * hidden and placed and the signals connected before the first timeout, which ready() sees to by
 * starting the timer last.
 */
#include "hud/training.hpp"

#include <algorithm>
#include <vector>

#include "audio/sounds.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/node_2d.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/touch_screen_button.hpp"
#include "hud/instructions.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

constexpr const char* k_alpha_key = "modulate";
// The completion handler knows a finished line by this key, so the steps advance only if the
// line's reveal is reported under it.
constexpr const char* k_reveal_key = "percent_visible";

// Where an element's drawn top-left corner is on the frame, and how much it is scaled there.
struct FramePlace {
    engine::Vec2 corner;
    engine::Vec2 scale;
};

// The HUD's rows and columns place their children only when drawn, and the training starts before the first
// frame: they are arranged here, outermost first, so the element stands where the player will see it.
FramePlace frame_place(engine::CanvasItem* item) {
    // The walk up the parents collects the nearest container first, hence the reversed loop that
    // follows. The item must not be null.
    std::vector<engine::Container*> rows;
    for (engine::Node* n = item->get_parent(); n; n = n->get_parent())
        if (auto* row = dynamic_cast<engine::Container*>(n)) rows.push_back(row);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) (*it)->arrange();
    // Read only after the arranging, since an earlier transform would give the place from before
    // the layout.
    const engine::Transform2D t = item->get_global_transform_with_canvas();
    return {t.origin, t.scale()};
}

}  // namespace

Training::Training(std::string name) : engine::Control(std::move(name)) {
    // The run is paused under the training; the training alone keeps going.
    set_pause_mode(engine::PauseMode::Process);
}

engine::Tween* Training::tween() const {
    return get_node<engine::Tween>("Tween");
}

engine::Timer* Training::step_timer() const {
    return get_node<engine::Timer>("StepTimer");
}

Instructions* Training::instructions() const {
    return get_node<Instructions>("Instructions");
}

// The cases must agree with k_first_mockup_step and k_last_mockup_step. A step inside that range
// without a case here gets null and goes straight to its line.
engine::CanvasItem* Training::mockup_for_step(int step) const {
    switch (step) {
        case 3:
            return get_node<engine::CanvasItem>("Joystick");
        case 4:
            return get_node<engine::CanvasItem>("HP");
        case 5:
            return get_node<engine::CanvasItem>("Bonuses");
        case 6:
            return get_node<engine::CanvasItem>("PauseButton");
        default:
            return nullptr;
    }
}

void Training::ready() {
    for (int step = k_first_mockup_step; step <= k_last_mockup_step; ++step)
        if (engine::CanvasItem* mockup = mockup_for_step(step)) mockup->hide();
    // The mock-up ring takes the player's joystick scale here, because place_mockups() sets only
    // the joystick's position.
    if (auto* ring = get_node<engine::Node2D>("Joystick/JoystickRing")) {
        const auto s = static_cast<float>(G().JOYSTICK_SCALE);
        ring->scale = {s, s};
    }
    if (!test_mode) place_mockups();
    set_process_input(true);

    const engine::Vec2 size = get_size();
    if (auto* button = get_node<engine::TouchScreenButton>("TouchButton")) {
        button->use_shape = true;
        button->shape_centered = false;
        // Half the size serves as the rectangle's half-extents and also as its centre, so the
        // touch area covers the whole control: for 1280 by 720, extents of 640 by 360 round the
        // point (640, 360).
        button->shape = engine::Shape2D::rectangle(size * 0.5f);
        button->position = size * 0.5f;
        button->pressed.connect(this, &Training::_on_TouchButton_pressed);
    }
    if (engine::Tween* tw = tween()) tw->tween_completed.connect(this, &Training::_on_Tween_tween_completed);
    if (engine::Timer* timer = step_timer()) {
        // Each step restarts the timer itself once its line is revealed; a repeating timer would
        // fire again in the middle of a reveal or a fade.
        timer->one_shot = true;
        timer->timeout.connect(this, &Training::_on_StepTimer_timeout);
        timer->start(time_between_text);
    }
}

void Training::input(const engine::InputEvent& event) {
    if (event.kind != engine::InputKind::Key) return;
    const auto& key = static_cast<const engine::InputEventKey&>(event);
    // Releases and the repeats of a held key do not count as taps.
    if (!key.pressed || key.echo) return;
    if (key.key != "Return" && key.key != "Keypad Enter" && key.key != "Space" && key.key != "Pad A") return;
    // A press during the earlier lines has no effect in the handler, yet it is still marked as
    // handled below, so the run does not get it either.
    _on_TouchButton_pressed();
    // The run must not take the same press as a shield.
    if (engine::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

void Training::place_mockups() {
    // Real elements are measured on the frame, while mock-ups are placed in the training's own
    // coordinates, so positions go through the inverse transform and scales are divided by the
    // training's own. An element drawn at scale 1 under a training at scale 2 gets a mock-up scale
    // of 0.5.
    const engine::Transform2D to_local = get_global_transform_with_canvas().affine_inverse();
    const engine::Vec2 own_scale = get_global_transform_with_canvas().scale();
    auto local_scale = [&](engine::Vec2 s) { return engine::Vec2{s.x / own_scale.x, s.y / own_scale.y}; };
    // A picture mock-up covers its element with its halo `offset` up and left of the element's corner.
    auto cover = [&](const char* mockup_name, engine::CanvasItem* real, engine::Vec2 offset) {
        auto* mockup = get_node<engine::Control>(mockup_name);
        if (!mockup || !real) return;
        const FramePlace place = frame_place(real);
        const engine::Vec2 s = local_scale(place.scale);
        mockup->rect_scale = s;
        // The offset is in the mock-up's unscaled units and shrinks with it: a margin of 24 at
        // scale 0.5 moves the corner by 12.
        mockup->set_position(to_local.xform(place.corner) - engine::Vec2{offset.x * s.x, offset.y * s.y});
    };

    if (auto* ring = get_node<engine::CanvasItem>(joystick_ring_path))
        if (auto* joystick = get_node<engine::Node2D>("Joystick"))
            joystick->position = to_local.xform(frame_place(ring).corner);

    engine::CanvasItem* bonus_box = nullptr;
    if (engine::Node* layer = get_node_or_null(bonuses_layer_path)) {
        bonus_box = dynamic_cast<engine::Control*>(layer->get_node_or_null(bonus_box_name));
        // Falls back to the first child that is a control when none has the expected name; later
        // children are passed over once one is found.
        for (const auto& child : layer->get_children())
            if (!bonus_box) bonus_box = dynamic_cast<engine::Control*>(child.get());
    }
    const engine::Vec2 halo{mockup_margin, mockup_margin};
    cover("Bonuses", bonus_box, halo);
    cover("PauseButton", get_node<engine::CanvasItem>(pause_button_path), halo);
    // The health bar has its own offset in place of the common halo. If it is not found, cover()
    // gets null and the mock-up keeps its layout position.
    if (engine::Node* gui = get_node_or_null(gui_path))
        cover("HP", dynamic_cast<engine::CanvasItem*>(gui->find_child("HealthBar")), hp_bar_offset);
}

void Training::fade(engine::CanvasItem* item, const std::string& key, float from, float to, double seconds) {
    engine::Tween* tw = tween();
    if (!tw) {
        item->modulate.a = to;
        return;
    }
    // The item is also the tween's object, which lets the completion handler tell which fade has
    // ended.
    tw->interpolate<float>(
        item, key, [item](float a) { item->modulate.a = a; }, from, to, seconds);
    tw->start();
}

void Training::_on_StepTimer_timeout() {
    const int step = instruction_num;
    Instructions* line = instructions();
    if (!line) return;
    if (step >= k_first_mockup_step && step <= k_last_mockup_step) {
        if (engine::CanvasItem* mockup = mockup_for_step(step)) {
            // The previous line is cleared for the time of the fade; the line of this step follows
            // from the tween's completion handler.
            line->set_text("");
            // Made transparent before it is shown, so it cannot flash at full opacity ahead of the
            // fade.
            mockup->modulate.a = 0.0f;
            mockup->show();
            fade(mockup, k_alpha_key, 0.0f, 1.0f, time_for_gui_appear);
            return;
        }
    }
    line->show_line(step);
    // On the last step the dimmer and the hand fade in while the line is being revealed. Their
    // completions match no case in the handler and so do not advance the steps.
    if (step == k_steps - 1) {
        if (auto* dimmer = get_node<engine::CanvasItem>("Dimmer")) {
            dimmer->show();
            fade(dimmer, k_alpha_key, 0.0f, dim_alpha, time_for_gui_appear);
        }
        if (auto* hand = get_node<engine::CanvasItem>("TapHand")) {
            hand->show();
            fade(hand, k_alpha_key, 0.0f, 1.0f, time_for_gui_appear);
        }
    }
}

void Training::_on_Tween_tween_completed(engine::Object* object, const std::string& key) {
    Instructions* line = instructions();
    if (line && object == line && key == k_reveal_key) {
        // Only a finished line moves the step on. After step 7 the number becomes 8, the timer
        // stays stopped and taps begin to be accepted.
        ++instruction_num;
        if (instruction_num < k_steps)
            if (engine::Timer* timer = step_timer()) timer->start(time_between_text);
        return;
    }
    if (object == this) {
        finish();
        return;
    }
    // A mock-up's line is shown only if its fade belongs to the current step.
    for (int step = k_first_mockup_step; step <= k_last_mockup_step; ++step)
        if (object == mockup_for_step(step) && step == instruction_num && line) {
            line->show_line(instruction_num);
            return;
        }
}

void Training::_on_TouchButton_pressed() {
    // A second tap while fading would keep the raised layer as the joystick's own.
    if (instruction_num < k_steps || fading_out_) return;
    fading_out_ = true;
    if (auto* layer = get_node<engine::CanvasLayer>(joystick_layer_path)) {
        gui_joystick_orig_layer = layer->layer;
        // Above the training wherever the run put it, so the real stick shows through the fading mock-up.
        const engine::CanvasLayer* own = get_canvas_layer();
        // With the training on layer 12 the stick goes to 13; with the training on layer 5 it goes
        // to the default 10.
        layer->layer = std::max(raised_joystick_layer, own ? own->layer + 1 : raised_joystick_layer);
    }
    // The mock joystick goes at once, so that it does not double the real one now drawn above.
    if (engine::CanvasItem* joystick = mockup_for_step(k_first_mockup_step)) joystick->hide();
    fade(this, k_alpha_key, modulate.a, 0.0f, time_for_gui_disappear);
}

void Training::finish() {
    // queue_free() does not destroy the node on the spot, so a further call must not repeat the
    // unpausing, the save and the music change.
    if (finished_) return;
    finished_ = true;
    if (engine::SceneTree* tree = get_tree()) tree->set_paused(false);
    GlobalState& g = G();
    g.FIRST_GAME_PLAYED = true;
    g.WAS_TRAINING_SHOWED = true;
    // The stored layer is valid here because the fade that leads to this call begins in
    // _on_TouchButton_pressed(), which saves it.
    if (auto* layer = get_node<engine::CanvasLayer>(joystick_layer_path))
        layer->layer = gui_joystick_orig_layer;
    // Saved after both flags are set, so that they are part of what is written.
    g.save_all();
    SOUNDS().play_music("Main2");
    SOUNDS().reset_music_props();
    queue_free();
}

}  // namespace quorvel
