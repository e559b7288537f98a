/*
 * Lets the player pick a graphics level while looping particle samples show its effect. ready()
 * finds the nodes, fills the two rows of markers with copies of the catalogue's templates and
 * slides the page in. Moving the slider stores the level at once and queues a rebuild of the
 * samples; the mount button saves, slides the page out and signals the main menu. is_showed tells
 * the shared tween's completion handler whether the page has arrived or should be freed.
 */
#include "menus/graphics_settings.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/viewport.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "items/item_catalogue.hpp"
#include "state/global_state.hpp"
#include "state/settings_ranges.hpp"

namespace quorvel {

namespace {

// Looks a node up by name and checks its type. A missing node and one of the wrong type both log
// once and give null, so callers test the result.
template <class T>
T* required(const engine::Node* root, const char* name) {
    auto* found = dynamic_cast<T*>(root->find_child(name));
    if (!found) engine::log_once("Node not found: \"" + std::string(name) + "\" below " + root->get_path());
    return found;
}

}  // namespace

GraphicsSettings::GraphicsSettings(std::string name) : engine::CanvasLayer(std::move(name)) {
    layer = 5;
}

void GraphicsSettings::ready() {
    // Stored first, because add_samples() and showing() take their distances from it.
    G().SCREEN_SIZE = engine::screen_size();
    item_catalogue_ = required<ItemCatalogue>(this, "AllItems");
    content_ = required<engine::Control>(this, "Content");
    dark_ = required<engine::ColorRect>(this, "DarkBackground");
    slider_ = required<engine::HSlider>(this, "GraphicsSlider");
    name_ = required<engine::Label>(this, "GraphicsName");
    description_ = required<engine::Label>(this, "Description");
    spawn_markers_ = required<engine::Node2D>(this, "SpawnParticles");
    explosion_markers_ = required<engine::Node2D>(this, "ExplosionParticles");
    tween_ = required<engine::Tween>(this, "Tween");
    if (auto* label = required<engine::Label>(this, "Label"))
        label->set_text("settings_panel_graphics_label");
    if (auto* mount = required<engine::BaseButton>(this, "Mount"))
        mount->pressed.connect(this, &GraphicsSettings::_on_Mount_pressed);
    if (slider_) slider_->value_changed.connect(this, &GraphicsSettings::_on_GraphicsSlider_value_changed);
    if (tween_) tween_->tween_all_completed.connect(this, &GraphicsSettings::_on_Tween_all_completed);
    // The catalogue gets the level before add_samples() copies its templates, the same order as in
    // the slider's rebuild.
    if (item_catalogue_) item_catalogue_->set_particles_q(G().GRAPHICS_LEVEL);
    add_samples();
    show_level(G().GRAPHICS_LEVEL);
    showing();
}

void GraphicsSettings::show_level(int n) {
    if (name_) name_->set_text("settings_graphics_lvl" + std::to_string(n));
    // Set without a signal, since the slider's own handler calls this method and would otherwise
    // be entered again.
    if (slider_) slider_->set_value_no_signal(n);
    if (description_) description_->set_text("settings_graphics_lvl" + std::to_string(n) + "_desc");
}

// Spreads a group's markers evenly over the width at height y and hangs a running copy of the
// matching template on each. Three markers on a 1920 pixel wide screen stand at 480, 960 and 1440,
// leaving the same gap at both edges. A marker without a template keeps its place but stays empty.
void GraphicsSettings::place_group(engine::Node2D* group, float y) {
    if (!group) return;
    const auto& markers = group->get_children();
    const float width = G().SCREEN_SIZE.x;
    const float count = static_cast<float>(markers.size());
    float i = 1.0f;
    for (const auto& child : markers) {
        auto* marker = dynamic_cast<engine::Node2D*>(child.get());
        if (!marker) continue;
        marker->position = {i * width / (count + 1.0f), y};
        i += 1.0f;
        const engine::Particles2D* original =
            item_catalogue_ ? item_catalogue_->get_particles_template(marker->get_name() + "Particles")
                            : nullptr;
        if (!original) {
            engine::log_once("No particle sample named \"" + marker->get_name() + "Particles\"");
            continue;
        }
        // The copy is owned here until add() takes it over; the raw pointer just serves to set it
        // up before then.
        auto copy = original->duplicate();
        auto* sample = static_cast<engine::Particles2D*>(copy.get());
        // remove_samples(), sample_count() and the burst lookup in add_samples() find the copy by
        // this name.
        sample->set_name("Sample");
        sample->position = {};
        sample->scale = {sample_scale, sample_scale};
        // The copy must keep repeating for as long as the page is open, even if its template fires
        // once.
        sample->one_shot = false;
        sample->set_visible(true);
        sample->emitting = true;
        marker->add(std::move(copy));
    }
}

void GraphicsSettings::add_samples() {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    place_group(spawn_markers_, screen.y * 0.5f);
    // On a screen 1080 high the first row lies at 540 and this one at 540 + 216 = 756.
    place_group(explosion_markers_, screen.y * 0.5f + screen.y / 5.0f);
    // The bonus and bomb bursts borrow the underpants' burst speed, so the row reads as one kind of blast.
    const auto* burst = explosion_markers_
                            ? dynamic_cast<engine::Particles2D*>(
                                  explosion_markers_->get_node_or_null("UnderpantsExplosion/Sample"))
                            : nullptr;
    if (!burst) return;
    for (const char* name : {"BonusesSpawnEnd/Sample", "BombsSpawnEnd/Sample"})
        if (auto* p = dynamic_cast<engine::Particles2D*>(explosion_markers_->get_node_or_null(name)))
            p->initial_velocity = burst->initial_velocity;
}

// Takes the samples off but leaves the markers, so add_samples() can fill them again. The loop
// walks the group's children while removing from a marker's, so the list being walked doesn't
// change.
void GraphicsSettings::remove_samples() {
    for (engine::Node2D* group : {spawn_markers_, explosion_markers_}) {
        if (!group) continue;
        for (const auto& marker : group->get_children())
            if (engine::Node* sample = marker->get_node_or_null("Sample")) marker->remove_child(sample);
    }
}

int GraphicsSettings::sample_count() const {
    int n = 0;
    for (engine::Node2D* group : {spawn_markers_, explosion_markers_})
        if (group)
            for (const auto& marker : group->get_children())
                if (marker->get_node_or_null("Sample")) ++n;
    return n;
}

void GraphicsSettings::_on_GraphicsSlider_value_changed(double value) {
    // Rounded before clamping, so 2.6 counts as 3 and the result is a whole level inside the
    // allowed range.
    const int n = std::clamp(static_cast<int>(std::lround(value)), SettingsRanges::k_graphics_min,
                             SettingsRanges::k_graphics_max);
    show_level(n);
    G().GRAPHICS_LEVEL = n;
    // The samples are rebuilt at the end of the frame, never while the tree is handing out this input.
    if (engine::SceneTree* tree = get_tree()) {
        tree->call_deferred([this, n, life = life_token()] {
            // The page may be gone by the time this call runs, so the token is checked before any
            // member is touched. The level travels by value with the call.
            if (life.expired()) return;
            // Old samples go first, or each marker would hold two nodes meant to be "Sample".
            remove_samples();
            if (item_catalogue_) item_catalogue_->set_particles_q(n);
            add_samples();
        });
    }
}

void GraphicsSettings::showing() {
    // Set before the tween starts, so that its completion leaves the page alive.
    is_showed = true;
    if (!tween_ || !content_ || !dark_) return;
    const float h = G().SCREEN_SIZE.y;
    // The content starts one screen height above its place and slides down to 0.
    tween_->interpolate<float>(
        content_, "position_y",
        [this](float y) {
            content_->set_position({0.0f, y});
        },
        -h, 0.0f, slide_time, engine::Trans::Quint, engine::Ease::InOut);
    tween_->interpolate<float>(
        dark_, "alpha", [this](float a) { dark_->modulate.a = a; }, 0.0f, dark_alpha, fade_time);
    tween_->start();
}

void GraphicsSettings::hiding() {
    is_showed = false;
    // The samples' particles fly in the view's space, not the sliding content's: they would stay over the
    // menu while the rest slides away. They go at the end of the frame, as the slider's rebuild does.
    if (engine::SceneTree* tree = get_tree())
        tree->call_deferred([this, life = life_token()] {
            if (!life.expired()) remove_samples();
        });
    if (!tween_ || !content_ || !dark_) {
        // Without these parts no slide runs whose end would free the page, so it is freed here.
        queue_free();
        return;
    }
    // Starts from the present position, and the fade from the present alpha, so closing during the
    // opening slide doesn't jump.
    tween_->interpolate<float>(
        content_, "position_y",
        [this](float y) {
            content_->set_position({0.0f, y});
        },
        content_->get_position().y, -G().SCREEN_SIZE.y, slide_time, engine::Trans::Quint,
        engine::Ease::InOut);
    tween_->interpolate<float>(
        dark_, "alpha", [this](float a) { dark_->modulate.a = a; }, dark_->modulate.a, 0.0f, fade_time);
    tween_->start();
}

void GraphicsSettings::_on_Mount_pressed() {
    SOUNDS().play_effect("Button_Click");
    // Set before save_all() so that the save includes it; the level itself was stored when the
    // slider moved.
    G().WAS_GRAPHICS_SET = true;
    G().save_all();
    hiding();
    show_main_menu.emit();
}

// Runs after the opening slide as well as the closing one; is_showed tells them apart, and the
// page is freed after the closing one.
void GraphicsSettings::_on_Tween_all_completed() {
    if (!is_showed) queue_free();
}

}  // namespace quorvel
