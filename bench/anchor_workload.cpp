// A fixed engine workload that can be written once in any scene-tree engine and compared frame for frame:
// N wandering items, each a node with a child sprite, three one-shot timers per item, and a player moved
// by a scripted stick that tests overlap with every item, either by a plain distance loop or through real
// overlap areas. Fixed seed, 120 warm-up frames, 3,600 timed frames; prints the mean and the 99th
// percentile of the frame time per variant and item count.
// Goals: 100 items with areas within 10 us a frame, 1,000 items with areas within 250 us.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"

using namespace engine;

namespace {

// The workload's numbers, the same in every engine it is written for.
struct Workload {
    static constexpr float width = 1920.0f;
    static constexpr float height = 1080.0f;
    static constexpr float max_veer = 0.02f;        // radians per frame
    static constexpr double min_timer = 0.5;        // seconds
    static constexpr double max_timer = 2.0;        // seconds
    static constexpr float min_speed = 60.0f;       // pixels per second
    static constexpr float max_speed = 360.0f;      // pixels per second
    static constexpr float tint_rate = 2.0f;        // share of the way to the target per second
    static constexpr float touch_distance = 56.0f;  // the distance variant's reach
    static constexpr float player_radius = 32.0f;   // the area variant's player circle
    static constexpr float item_radius = 24.0f;     // the area variant's item circles
    static constexpr float player_speed = 700.0f;   // pixels per second at full stick
    static constexpr int warm_up_frames = 120;
    static constexpr int timed_frames = 3600;
    static constexpr std::uint64_t seed = 20261230;
};

constexpr double k_dt = 1.0 / 60.0;
constexpr std::uint32_t k_player_layer = 1u;
constexpr std::uint32_t k_item_layer = 2u;

float random_in(float lo, float hi) {
    return static_cast<float>(rng().randf_range(lo, hi));
}

Color random_tint() {
    return {random_in(0.2f, 1.0f), random_in(0.2f, 1.0f), random_in(0.2f, 1.0f), 1.0f};
}

// One wandering item: its body is an area in the area variant and a plain node otherwise.
template <class Body>
class Wanderer : public Body {
  public:
    explicit Wanderer(const std::shared_ptr<Texture>& picture, bool with_area) : Body("Item") {
        this->position = {random_in(0, Workload::width), random_in(0, Workload::height)};
        direction_ = Vec2::from_angle(random_in(-k_pi, k_pi));
        speed_ = random_in(Workload::min_speed, Workload::max_speed);
        veer_ = random_in(-Workload::max_veer, Workload::max_veer);
        tint_target_ = random_tint();
        sprite_ = this->template make_child<Sprite>("Sprite");
        sprite_->texture = picture;
        if (with_area) {
            auto* shape = this->template make_child<CollisionShape2D>("Shape");
            shape->shape = Shape2D::circle(Workload::item_radius);
        }
        add_timer("VeerTimer", [this] { veer_ = random_in(-Workload::max_veer, Workload::max_veer); });
        add_timer("TintTimer", [this] { tint_target_ = random_tint(); });
        add_timer("SpeedTimer", [this] { speed_ = random_in(Workload::min_speed, Workload::max_speed); });
        this->set_process(true);
    }

    void process(double dt) override {
        direction_ = direction_.rotated(veer_).normalized();
        Vec2& p = this->position;
        p += direction_ * (speed_ * static_cast<float>(dt));
        if (p.x < 0.0f || p.x > Workload::width) direction_.x = -direction_.x;
        if (p.y < 0.0f || p.y > Workload::height) direction_.y = -direction_.y;
        p = {clamp(p.x, 0.0f, Workload::width), clamp(p.y, 0.0f, Workload::height)};
        sprite_->rotation = direction_.angle();
        const float k = std::min(1.0f, Workload::tint_rate * static_cast<float>(dt));
        sprite_->modulate = sprite_->modulate.lerp(tint_target_, k);
    }

  private:
    template <class F>
    void add_timer(const char* name, F reroll) {
        auto* timer = this->template make_child<Timer>(name);
        timer->one_shot = true;
        timer->timeout.connect(this, [timer, reroll] {
            reroll();
            timer->start(rng().randf_range(Workload::min_timer, Workload::max_timer));
        });
        timer->start(rng().randf_range(Workload::min_timer, Workload::max_timer));
    }

    Sprite* sprite_ = nullptr;
    Vec2 direction_;
    float speed_ = 0.0f;
    float veer_ = 0.0f;
    Color tint_target_;
};

// The player's stick follows a fixed figure, so every run and every engine moves it the same way.
Vec2 scripted_stick(int frame) {
    const float t = static_cast<float>(frame) * static_cast<float>(k_dt);
    return Vec2{std::cos(t * 0.7f), std::sin(t * 1.3f)};
}

class StickPlayer : public Area2D {
  public:
    explicit StickPlayer(bool with_area) : Area2D("Player"), with_area_(with_area) {
        position = {Workload::width / 2, Workload::height / 2};
        collision_layer = k_player_layer;
        collision_mask = k_item_layer;
        if (with_area) {
            auto* shape = make_child<CollisionShape2D>("Shape");
            shape->shape = Shape2D::circle(Workload::player_radius);
            area_entered.connect(this, [this](Area2D*) { ++touches; });
        }
        set_process(true);
    }

    void process(double dt) override {
        position += scripted_stick(frame_++) * (Workload::player_speed * static_cast<float>(dt));
        position = {clamp(position.x, 0.0f, Workload::width), clamp(position.y, 0.0f, Workload::height)};
        if (with_area_) return;
        const float reach_sq = Workload::touch_distance * Workload::touch_distance;
        for (const Node2D* item : items)
            if ((item->position - position).length_squared() <= reach_sq) ++touches;
    }

    std::vector<const Node2D*> items;
    long touches = 0;

  private:
    bool with_area_;
    int frame_ = 0;
};

struct Result {
    double mean_us = 0.0;
    double p99_us = 0.0;
    long touches = 0;
};

Result run(int count, bool with_areas) {
    rng().seed(Workload::seed);
    SceneTree tree;
    auto picture = Texture::create_filled(48, 48, Color{1, 1, 1, 1}, "anchor_item");
    auto* world = tree.root()->make_child<Node2D>("World");
    auto* player = world->make_child<StickPlayer>(with_areas);
    for (int i = 0; i < count; ++i) {
        Node2D* item = nullptr;
        if (with_areas) {
            auto* area = world->make_child<Wanderer<Area2D>>(picture, true);
            area->collision_layer = k_item_layer;
            area->collision_mask = 0;  // items never test each other
            area->monitoring = false;
            item = area;
        } else {
            item = world->make_child<Wanderer<Node2D>>(picture, false);
        }
        player->items.push_back(item);
    }
    for (int f = 0; f < Workload::warm_up_frames; ++f) tree.frame(k_dt, 1);
    std::vector<double> times(Workload::timed_frames);
    using clock = std::chrono::steady_clock;
    for (auto& us : times) {
        const auto start = clock::now();
        tree.frame(k_dt, 1);
        us = std::chrono::duration<double, std::micro>(clock::now() - start).count();
    }
    Result r;
    for (double us : times) r.mean_us += us;
    r.mean_us /= static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    r.p99_us = times[static_cast<size_t>(0.99 * static_cast<double>(times.size() - 1))];
    r.touches = player->touches;
    return r;
}

}  // namespace

// Arguments narrow the table for profiling: a variant ("distance" or "areas") and an item count.
int main(int argc, char** argv) {
    Log::get().set_console(false);
    const std::string only_variant = argc > 1 ? argv[1] : "";
    const int only_count = argc > 2 ? std::atoi(argv[2]) : -1;
    std::printf("%-9s %6s %12s %12s %9s\n", "variant", "items", "mean_us", "p99_us", "touches");
    for (bool with_areas : {false, true}) {
        if (!only_variant.empty() && only_variant != (with_areas ? "areas" : "distance")) continue;
        for (int count : {0, 10, 100, 1000}) {
            if (only_count >= 0 && count != only_count) continue;
            const Result r = run(count, with_areas);
            std::printf("%-9s %6d %12.2f %12.2f %9ld\n", with_areas ? "areas" : "distance", count, r.mean_us,
                        r.p99_us, r.touches);
        }
    }
    return 0;
}
