// One software-rendered 1920 x 1080 frame with a typical run's load: four full-screen layers (the tinted
// background, the star field, smoke and the white flash overlay), 40 turning sprites, 600 particles and
// 15 labels. Goal: under 8 ms per frame on one core.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/ui/label.hpp"

using namespace engine;

namespace {

// The kinds of full-screen layer a run draws.
enum class Kind { Opaque, Stars, Smoke };

// A full-screen picture: the opaque background, a star field (mostly transparent), or drifting smoke
// (soft, see-through puffs over much of the screen).
std::shared_ptr<Texture> layer_picture(int w, int h, Kind kind) {
    auto t = Texture::create_blank(w, h);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint8 a = 255;
            if (kind == Kind::Stars) a = (x * 7 + y * 13) % 53 == 0 ? 255 : 0;
            if (kind == Kind::Smoke)
                a = ((x / 97 + y / 61) % 5 < 2) ? static_cast<Uint8>(60 + (x + y) % 60) : 0;
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x % 256), static_cast<Uint8>(y % 256), 200, a);
        }
    }
    return t;
}

// A small picture with soft alpha: items and sparks.
std::shared_ptr<Texture> soft_picture(int w, int h, Uint8 alpha) {
    auto t = Texture::create_blank(w, h);
    SDL_Surface* s = t->surface();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, 255, static_cast<Uint8>(y * 2), 200, alpha);
    }
    return t;
}

// The white flash overlay: one colour over the whole frame, part-transparent.
class Overlay : public Node2D {
  public:
    Overlay() : Node2D("White") {}
    void draw(Canvas& canvas) override { canvas.draw_rect({0, 0, 1920, 1080}, {1, 1, 1, 0.35f}); }
};

void build_run_load(SceneTree& tree) {
    rng().seed(1);
    auto* bg = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Background")));
    bg->layer = -1;
    const Kind kinds[3] = {Kind::Opaque, Kind::Stars, Kind::Smoke};
    for (int i = 0; i < 3; ++i) {
        auto* layer = bg->make_child<Sprite>("Layer" + std::to_string(i));
        layer->texture = layer_picture(1920, 1080, kinds[i]);
        layer->centered = false;
        layer->modulate = i == 0 ? Color{0.6f, 0.8f, 1.0f} : Color{1, 1, 1};
    }
    bg->make_child<Overlay>();
    auto* world = tree.root()->make_child<Node2D>("World");
    auto item = soft_picture(128, 128, 200);
    for (int i = 0; i < 40; ++i) {
        auto* s = world->make_child<Sprite>("Item" + std::to_string(i));
        s->texture = item;
        s->position = {static_cast<float>(100 + (i % 10) * 180), static_cast<float>(150 + (i / 10) * 220)};
        s->rotation = 0.3f * static_cast<float>(i);
        s->modulate = {0.9f, 0.8f, 1.0f};
    }
    auto spark = soft_picture(24, 24, 180);
    for (int e = 0; e < 6; ++e) {
        auto* p = world->make_child<Particles2D>("Emitter" + std::to_string(e));
        p->position = {static_cast<float>(200 + e * 300), 600.0f};
        p->set_amount(100);
        p->lifetime = 1.0;
        p->initial_velocity = 200.0f;
        p->spread = 180.0f;
        p->texture = spark;
        p->blend_mode = e % 2 ? BlendMode::Add : BlendMode::Mix;
        p->color_ramp = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0.5f, 0.2f, 0}}};
    }
    auto* hud = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Hud")));
    for (int i = 0; i < 15; ++i) {
        auto* l = hud->make_child<Label>("Label" + std::to_string(i));
        l->set_text(i % 2 ? "Score 12345 — счёт" : "+25 points");
        l->add_font_override(i == 0 ? 72 : 36);
        l->set_position({static_cast<float>(40 + (i % 3) * 600), static_cast<float>(40 + (i / 3) * 200)});
        l->outline_size = i % 4 == 0 ? 3 : 0;
    }
    // Let every emitter fill its pool.
    for (int f = 0; f < 90; ++f) tree.frame(1.0 / 60.0, 1);
}

void BM_SoftwareFrame(benchmark::State& state) {
    Log::get().set_console(false);
    AppConfig config;
    config.headless = true;
    auto platform = make_platform(config);
    static_cast<SdlPlatform&>(*platform).draw_every_frame = true;
    SceneTree tree;
    build_run_load(tree);
    platform->draw(tree);
    for (auto _ : state) {
        platform->draw(tree);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
