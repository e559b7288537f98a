// A fixed engine workload that can be written once in any scene-tree engine and compared frame for frame
// (bench/README.md describes it step by step): N items wander a 1920x1080 field centred on the origin,
// each a node with a tinted sprite child and three one-shot timers, and a player steered by a scripted
// stick counts the items it touches every physics step, either by a plain distance loop or through real
// overlap areas. Fixed seed, 120 warm-up frames, 3,600 timed frames; prints the mean and the 99th
// percentile of the frame time per variant and item count.
// Goals with areas: 100 items within 4 us a frame, 1,000 items within 54 us.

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
    static constexpr float half_width = 960.0f;     // the field is 1920 wide, centred on the origin
    static constexpr float half_height = 540.0f;    // and 1080 high
    static constexpr float min_veer = 0.003f;       // each veer component's size, before its random sign
    static constexpr float max_veer = 0.03f;        //
    static constexpr double min_timer = 0.1;        // seconds
    static constexpr double max_timer = 2.0;        // seconds
    static constexpr float min_speed = 500.0f;      // units per second
    static constexpr float max_speed = 1800.0f;     // units per second
    static constexpr float tint_step = 0.005f;      // share of the way to the target tint per frame
    static constexpr float touch_distance = 56.0f;  // the distance variant's reach
    static constexpr float player_radius = 32.0f;   // the area variant's player circle
    static constexpr float item_radius = 24.0f;     // the area variant's item circles
    static constexpr float player_speed = 600.0f;   // units per second at full stick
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

float random_veer_component() {
    const float size = random_in(Workload::min_veer, Workload::max_veer);
    return rng().randi_range(0, 1) ? size : -size;
}

Vec2 random_veer() {
    const float x = random_veer_component();
    return {x, random_veer_component()};
}

Color random_tint() {
    const float r = random_in(0.0f, 1.0f), g = random_in(0.0f, 1.0f);
    return {r, g, random_in(0.0f, 1.0f), 1.0f};
}

double random_wait() {
    return rng().randf_range(Workload::min_timer, Workload::max_timer);
}

// One wandering item: its body is an area in the area variant and a plain node otherwise.
template <class Body>
class Wanderer : public Body {
  public:
    explicit Wanderer(const std::shared_ptr<Texture>& picture, bool with_area) : Body("Item") {
        const float x = random_in(-Workload::half_width, Workload::half_width);
        this->position = {x, random_in(-Workload::half_height, Workload::half_height)};
        heading_ = Vec2::from_angle(random_in(-k_pi, k_pi));
        speed_ = random_in(Workload::min_speed, Workload::max_speed);
        veer_ = random_veer();
        tint_target_ = random_tint();
        sprite_ = this->template make_child<Sprite>("Sprite");
        sprite_->texture = picture;
        if (with_area) {
            auto* shape = this->template make_child<CollisionShape2D>("Shape");
            shape->shape = Shape2D::circle(Workload::item_radius);
        }
        add_timer("VeerTimer", [this] { veer_ = random_veer(); });
        add_timer("TintTimer", [this] { tint_target_ = random_tint(); });
        add_timer("SpeedTimer", [this] { speed_ = random_in(Workload::min_speed, Workload::max_speed); });
        this->set_process(true);
        this->set_physics_process(true);
    }

    void process(double) override {
        heading_ = (heading_ + veer_).normalized();
        Vec2& p = this->position;
        if (p.x < -Workload::half_width || p.x > Workload::half_width) heading_.x = -heading_.x;
        if (p.y < -Workload::half_height || p.y > Workload::half_height) heading_.y = -heading_.y;
        p = {clamp(p.x, -Workload::half_width, Workload::half_width),
             clamp(p.y, -Workload::half_height, Workload::half_height)};
        this->rotation = heading_.angle() + k_pi / 2.0f;
        sprite_->modulate = sprite_->modulate.lerp(tint_target_, Workload::tint_step);
    }

    void physics_process(double delta) override {
        this->position += heading_ * (speed_ * static_cast<float>(delta));
    }

  private:
    template <class F>
    void add_timer(const char* name, F reroll) {
        auto* timer = this->template make_child<Timer>(name);
        timer->one_shot = true;
        timer->timeout.connect(this, [timer, reroll] {
            reroll();
            timer->start(random_wait());
        });
        timer->start(random_wait());
    }

    Sprite* sprite_ = nullptr;
    Vec2 heading_;
    float speed_ = 0.0f;
    Vec2 veer_;
    Color tint_target_;
};

// The player's stick follows a fixed figure, so every run and every engine moves it the same way.
Vec2 scripted_stick(double t) {
    return Vec2{static_cast<float>(std::cos(0.7 * t)), static_cast<float>(std::sin(1.3 * t))};
}

class StickPlayer : public Area2D {
  public:
    explicit StickPlayer(bool with_area) : Area2D("Player"), with_area_(with_area) {
        collision_layer = k_player_layer;
        collision_mask = k_item_layer;
        if (with_area) {
            auto* shape = make_child<CollisionShape2D>("Shape");
            shape->shape = Shape2D::circle(Workload::player_radius);
        }
        set_physics_process(true);
    }

    void physics_process(double delta) override {
        time_ += delta;
        position += scripted_stick(time_) * (Workload::player_speed * static_cast<float>(delta));
        position = {wrapf(position.x, -Workload::half_width, Workload::half_width),
                    wrapf(position.y, -Workload::half_height, Workload::half_height)};
        if (with_area_) {
            // The list is the last step's, as a script reading it in its physics step sees it.
            hits += static_cast<long>(get_overlapping_areas().size());
            return;
        }
        const float reach_sq = Workload::touch_distance * Workload::touch_distance;
        for (const Node2D* item : items)
            if ((item->position - position).length_squared() <= reach_sq) ++hits;
    }

    std::vector<const Node2D*> items;
    long hits = 0;

  private:
    bool with_area_;
    double time_ = 0.0;
};

struct Result {
    double mean_us = 0.0;
    double p99_us = 0.0;
    long hits = 0;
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
    player->hits = 0;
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
    r.hits = player->hits;
    return r;
}

}  // namespace

// Arguments narrow the table for profiling: a variant ("distance" or "areas") and an item count.
int main(int argc, char** argv) {
    Log::get().set_console(false);
    const std::string only_variant = argc > 1 ? argv[1] : "";
    const int only_count = argc > 2 ? std::atoi(argv[2]) : -1;
    std::printf("%-9s %6s %12s %12s %9s\n", "variant", "items", "mean_us", "p99_us", "hits");
    for (bool with_areas : {false, true}) {
        if (!only_variant.empty() && only_variant != (with_areas ? "areas" : "distance")) continue;
        for (int count : {0, 10, 100, 1000}) {
            if (only_count >= 0 && count != only_count) continue;
            const Result r = run(count, with_areas);
            std::printf("%-9s %6d %12.2f %12.2f %9ld\n", with_areas ? "areas" : "distance", count, r.mean_us,
                        r.p99_us, r.hits);
        }
    }
    return 0;
}
