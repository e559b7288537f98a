// Drawing a frame full of text allocates nothing once the frame has been drawn once.

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "support/draw_fixture.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/ui/label.hpp"

namespace {
std::atomic<long> g_allocations{0};
thread_local bool g_counting = false;
}  // namespace

// Counting replacements of the global allocation functions; they only count while a test asks them to.
// They pair malloc with free on purpose, which the compiler cannot see once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The library's no-throw form (temporary buffers of a stable sort) is freed by the plain delete above, so it
// must come from malloc too.
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace engine;
using draw_test::HeadlessTree;

namespace {

class Allocation : public HeadlessTree {};

TEST_F(Allocation, LabelsWithThousandsOfGlyphsDrawWithoutAllocating) {
    open_frame(1920, 1080);
    platform->draw_every_frame = true;
    auto* hud = static_cast<CanvasLayer*>(tree.root()->add_child(std::make_unique<CanvasLayer>("Hud")));
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Счёт 12345 points — ";
    int glyphs = 0;
    for (int i = 0; i < 4; ++i) {
        auto* label = hud->make_child<Label>("L" + std::to_string(i));
        label->set_text(text);
        label->autowrap = true;
        label->outline_size = i % 2 ? 2 : 0;
        label->set_rect({10.0f + 470.0f * i, 10.0f, 460.0f, 1000.0f});
        label->add_font_override(22);
        glyphs += label->get_total_character_count();
    }
    ASSERT_GT(glyphs, 4000);
    step();
    draw();
    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 3; ++frame) draw();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
