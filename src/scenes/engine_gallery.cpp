/*
 * Builds a demonstration scene that shows the engine's drawing, overlap, path, particle and
 * interface features side by side. A driver node is made first; the build functions then create
 * the world and the controls and store in the driver the nodes it has to move. After that the
 * driver's process step animates them from one running clock, while the slider reaches it through
 * a signal. Positions shared between building and animating sit in one constant layout.
 */
#include "scenes/engine_gallery.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/draw/animated_sprite.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/parallax_background.hpp"
#include "engine/draw/parallax_layer.hpp"
#include "engine/draw/particles_2d.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/path_2d.hpp"
#include "engine/physics/path_follow_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/item_list.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/rich_text_label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_progress.hpp"
#include "engine/ui/texture_rect.hpp"

using namespace engine;

namespace {

/// Where things sit in the gallery, in reference-screen pixels.
struct GalleryLayout {
    Vec2 tinted_star{150.0f, 230.0f};              ///< red-tinted sprite
    Vec2 bright_star{370.0f, 230.0f};              ///< sprite tinted above 1 (drawn brighter)
    Vec2 faded_star{590.0f, 230.0f};               ///< half-transparent spinning sprite
    Vec2 gem{150.0f, 470.0f};                      ///< animated sprite
    Vec2 sparks{370.0f, 520.0f};                   ///< additive particle fountain
    Vec2 path_origin{520.0f, 380.0f};              ///< top-left of the follower's loop
    Vec2 fixed_disc{210.0f, 720.0f};               ///< overlap area that stays put
    Vec2 moving_disc{470.0f, 720.0f};              ///< overlap area that swings across it
    float disc_radius = 60.0f;                     ///< radius of both overlap discs
    float swing = 200.0f;                          ///< how far the moving disc swings
    Rect2 panel{1000.0f, 40.0f, 880.0f, 1000.0f};  ///< the controls panel
    Vec2 swatch{40.0f, 950.0f};  ///< first colour swatch (red, then green, blue, brightened grey)
    float swatch_size = 80.0f;   ///< side of each swatch
    float swatch_step = 100.0f;  ///< distance between swatches
};
const GalleryLayout k_layout;

// An overlap area that draws itself green while it touches another area and grey otherwise.
class OverlapDisc : public Area2D {
  public:
    explicit OverlapDisc(std::string name) : Area2D(std::move(name)) {}
    // Only the drawn size; the overlap test uses the separate collision shape. build_world sets
    // both from disc_radius, and they must stay equal for the colour to change when the outlines
    // meet.
    float radius = 60.0f;
    void draw(Canvas& canvas) override {
        // The state is asked for at drawing time and not stored, so the disc has no enter or leave
        // signals to keep in step.
        bool touching = !get_overlapping_areas().empty();
        canvas.draw_circle({}, radius,
                           touching ? Color{0.3f, 0.9f, 0.45f, 0.85f} : Color{0.55f, 0.58f, 0.66f, 0.85f});
        // A sweep of two pi closes the arc into a full outline.
        canvas.draw_arc({}, radius, 0.0f, 2.0f * k_pi, 48, {0.11f, 0.1f, 0.18f}, 6.0f);
    }
};

// Moves what the gallery animates: camera zoom, the follower, the swinging disc, the ring.
class GalleryDriver : public Node {
  public:
    GalleryDriver() : Node("GalleryDriver") {}
    // These pointers are borrowed from the scene tree, not owned. process and on_slider use them
    // without a null check, so the build functions must fill them all before the scene runs.
    Camera2D* camera = nullptr;
    PathFollow2D* follower = nullptr;
    Node2D* moving_disc = nullptr;
    Sprite* spinner = nullptr;
    TextureProgress* ring = nullptr;
    Label* zoom_label = nullptr;
    Label* slider_label = nullptr;
    ProgressBar* bar = nullptr;
    double time = 0.0;

    void ready() override { set_process(true); }
    void process(double dt) override {
        // All motion is computed from the total time and not added up step by step, so the parts
        // keep their relation to one another at any frame rate.
        time += dt;
        float t = static_cast<float>(time);
        // The zoom swings between 0.94 and 1.06, with a full cycle in about 7.9 seconds (two pi /
        // 0.8).
        float z = 1.0f + 0.06f * std::sin(t * 0.8f);
        camera->zoom = {z, z};
        // The remainder keeps the offset from 0 up to just under 1, so the follower starts again
        // after each lap of about 6.7 seconds (1 / 0.15).
        follower->set_unit_offset(std::fmod(t * 0.15f, 1.0f));
        // The bracket runs from 0 to 1, so the disc moves between x 470 and 270, always to the
        // left of its layout position. The fixed disc stands at 210 and the two radii add up to
        // 120, so they touch while x is 330 or less. Only x is written; y stays as build_world set
        // it.
        moving_disc->position.x =
            k_layout.moving_disc.x - k_layout.swing * (0.5f + 0.5f * std::sin(t * 1.3f));
        spinner->rotation = t * 0.9f;
        // Climbs by 25 a second and drops back to 0 on reaching 100, so a round takes 4 seconds.
        ring->set_value(std::fmod(time * 25.0, 100.0));
        char text[64];
        std::snprintf(text, sizeof text, "Camera zoom %.2f", static_cast<double>(z));
        zoom_label->set_text(text);
    }
    void on_slider(double v) {
        char text[64];
        // The cast cuts off the fraction for the text only: 40.7 reads "Slider 40", while the bar
        // gets 40.7.
        std::snprintf(text, sizeof text, "Slider %d", static_cast<int>(v));
        slider_label->set_text(text);
        bar->set_value(v);
    }
};

// Works for any node type that has set_text and add_font_override, such as Label, Button and
// CheckButton here. It returns the concrete type, so callers can go on setting fields that only
// that type has.
template <class T>
T* labelled(Node* parent, const char* name, const char* text, int size = 30) {
    T* l = parent->make_child<T>(name);
    l->set_text(text);
    l->add_font_override(size);
    return l;
}

// Creates the backdrop and the world nodes, and gives the driver its camera, spinning star,
// follower and moving disc. The zoom and the slider parts are filled in elsewhere.
void build_world(Node* root, GalleryDriver* driver) {
    // Parallax layers move about the screen's centre: a layer with motion m sits at centre x (1 - m) while
    // the camera rests on the centre, so pictures are placed to come out centred there.
    const Vec2 centre{960.0f, 540.0f};
    auto* back = root->make_child<ParallaxBackground>("Backdrop");
    auto* far = back->make_child<ParallaxLayer>("Far");
    far->motion_scale = {0.2f, 0.2f};
    auto* sky = far->make_child<Sprite>("Sky");
    sky->set_texture_path("Gallery/backdrop.png");
    // By the rule above, motion 0.2 puts the layer at 960 * 0.8 = 768, and the picture's own 960 *
    // 0.2 = 192 brings it to 960. The same sum gives 432 + 108 = 540 vertically.
    sky->position = centre * 0.2f;
    sky->scale = {1.15f, 1.15f};
    auto* near = back->make_child<ParallaxLayer>("Near");
    near->motion_scale = {0.6f, 0.6f};
    // Repeats the hills every 1920 pixels sideways; the 0 means no repeat vertically. The layer
    // itself sits at x 384, so the strip left of it is filled by a repeat.
    near->motion_mirroring = {1920.0f, 0.0f};
    auto* hills = near->make_child<Sprite>("Hills");
    hills->set_texture_path("Gallery/hills.png");
    hills->centered = false;
    // The layer sits at y 540 * 0.4 = 216, which is taken off here so that the picture's top comes
    // out at 800 on the screen.
    hills->position = {0.0f, 800.0f - centre.y * 0.4f};

    auto* world = root->make_child<Node2D>("World");
    auto* camera = world->make_child<Camera2D>("Camera");
    camera->position = {960.0f, 540.0f};
    camera->make_current();
    driver->camera = camera;

    auto star = load_texture("Gallery/star.png");
    auto* tinted = world->make_child<Sprite>("TintedStar");
    tinted->texture = star;
    tinted->position = k_layout.tinted_star;
    // Uses modulate, which child nodes would inherit, while the bright star below uses
    // self_modulate, which tints the node alone. The gallery thus shows both.
    tinted->modulate = {1.0f, 0.35f, 0.35f};
    auto* bright = world->make_child<Sprite>("BrightStar");
    bright->texture = star;
    bright->position = k_layout.bright_star;
    bright->self_modulate = {1.9f, 1.6f, 0.4f};
    auto* faded = world->make_child<Sprite>("FadedStar");
    faded->texture = star;
    faded->position = k_layout.faded_star;
    faded->modulate = {0.6f, 0.8f, 1.0f, 0.45f};
    faded->flip_h = true;
    driver->spinner = faded;

    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation("shine", 6.0, true);
    // The middle picture is listed twice so that the shine runs forth and back: 0, 1, 2, 1. At 6
    // frames a second one loop takes about 0.67 seconds.
    frames->add_frames("shine",
                       {"Gallery/gem_0.png", "Gallery/gem_1.png", "Gallery/gem_2.png", "Gallery/gem_1.png"});
    auto* gem = world->make_child<AnimatedSprite>("Gem");
    gem->frames = frames;
    gem->position = k_layout.gem;
    gem->scale = {1.5f, 1.5f};
    gem->play("shine");

    auto* sparks = world->make_child<Particles2D>("Sparks");
    sparks->position = k_layout.sparks;
    sparks->set_amount(140);
    sparks->lifetime = 1.4;
    sparks->direction = {0.0f, -1.0f};
    sparks->spread = 22.0f;
    sparks->initial_velocity = 380.0f;
    sparks->initial_velocity_random = 0.4f;
    sparks->gravity = {0.0f, 420.0f};
    sparks->scale_amount = 1.2f;
    sparks->scale_amount_random = 0.5f;
    sparks->scale_curve = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.2f}};
    // The last colour has alpha 0, so a spark fades out over its life and doesn't vanish at once.
    sparks->color_ramp = {{0.0f, {1.0f, 0.95f, 0.6f, 1.0f}},
                          {0.5f, {1.0f, 0.5f, 0.2f, 0.9f}},
                          {1.0f, {0.9f, 0.2f, 0.4f, 0.0f}}};
    sparks->texture = load_texture("Gallery/spark.png");
    sparks->blend_mode = BlendMode::Add;
    // Sparks already in flight stay where they are in the world and don't follow the emitter.
    sparks->local_coords = false;

    auto* path = world->make_child<Path2D>("Loop");
    path->position = k_layout.path_origin;
    // The scale stretches the curve and the follower under it: the curve's point (240, 80) lands
    // at 520 + 240 * 1.2 = 808 and 380 + 80 = 460.
    path->scale = {1.2f, 1.0f};
    path->debug_draw = true;
    Vec2 o{0.0f, 0.0f};
    // The first and last points are both (40, 0), which closes the loop so the follower can wrap
    // without a jump. The handles before and after each point lie on one line in opposite
    // directions, which keeps the corners smooth, also where the loop closes. Moving one end means
    // moving the other too.
    path->curve->add_point(o + Vec2{40, 0}, {}, {60, 0});
    path->curve->add_point(o + Vec2{240, 80}, {0, -60}, {0, 60});
    path->curve->add_point(o + Vec2{40, 160}, {60, 0}, {-60, 0});
    path->curve->add_point(o + Vec2{-20, 80}, {0, 50}, {0, -50});
    path->curve->add_point(o + Vec2{40, 0}, {-40, 0}, {});
    auto* follower = path->make_child<PathFollow2D>("Follower");
    auto* arrow = follower->make_child<Sprite>("Arrow");
    arrow->set_texture_path("Gallery/arrow.png");
    driver->follower = follower;

    auto* fixed = world->make_child<OverlapDisc>("FixedDisc");
    fixed->position = k_layout.fixed_disc;
    fixed->radius = k_layout.disc_radius;
    // The moving disc gets a shape of its own below; both need one, since an area without a shape
    // overlaps nothing.
    fixed->make_child<CollisionShape2D>("Shape")->shape = Shape2D::circle(k_layout.disc_radius);
    auto* moving = world->make_child<OverlapDisc>("MovingDisc");
    moving->position = k_layout.moving_disc;
    moving->radius = k_layout.disc_radius;
    moving->make_child<CollisionShape2D>("Shape")->shape = Shape2D::circle(k_layout.disc_radius);
    driver->moving_disc = moving;
}

// Stacks the controls in one column inside a margin, which leaves 880 - 2 * 36 = 808 pixels of
// width. It also gives the driver the slider's label, the bar and the ring, which on_slider and
// process write to.
void build_panel(Node* ui, GalleryDriver* driver) {
    auto* panel = ui->make_child<Panel>("Controls");
    panel->set_rect(k_layout.panel);
    auto* margin = panel->make_child<MarginContainer>("Margin");
    margin->set_anchors_preset(Control::LayoutPreset::FullRect);
    margin->margin_left = margin->margin_right = 36.0f;
    margin->margin_top = margin->margin_bottom = 30.0f;
    auto* column = margin->make_child<VBoxContainer>("Column");
    column->separation = 18.0f;

    auto* title = labelled<Label>(column, "Title", "Engine gallery", 44);
    title->align = HAlign::Center;
    auto* en =
        labelled<Label>(column, "English", "The quick brown fox jumps over the lazy dog, twice as fast.");
    en->autowrap = true;
    auto* ru =
        labelled<Label>(column, "Russian", "Съешь же ещё этих мягких французских булок, да выпей чаю.");
    // The Latin and Cyrillic samples check that the font covers both scripts, and wrapping keeps
    // them inside the column.
    ru->autowrap = true;
    ru->outline_size = 3;
    ru->add_color_override("font_color", {1.0f, 0.86f, 0.35f});
    auto* rich = column->make_child<RichTextLabel>("Rich");
    rich->set_bbcode("[center]Centred rich text — центр[/center]");
    rich->rect_min_size = {0.0f, 40.0f};
    rich->add_font_override(28);

    auto* buttons = column->make_child<HBoxContainer>("Buttons");
    buttons->separation = 20.0f;
    labelled<Button>(buttons, "Push", "Button")->rect_min_size = {180.0f, 80.0f};
    auto* off = labelled<Button>(buttons, "Off", "Disabled");
    off->disabled = true;
    off->rect_min_size = {180.0f, 80.0f};
    auto* round = buttons->make_child<TextureButton>("Round");
    round->texture_normal = load_texture("Gallery/round_button.png");
    round->texture_pressed = load_texture("Gallery/round_button_pressed.png");
    auto* toggle = labelled<CheckButton>(buttons, "Switch", "On");
    toggle->set_pressed(true);
    // Keeps the switch at its own height and centres it, where the row would otherwise stretch it
    // to the tallest button.
    toggle->size_flags_vertical = Control::k_size_shrink_center;

    auto* slider = column->make_child<HSlider>("Slider");
    slider->rect_min_size = {0.0f, 50.0f};
    driver->slider_label = labelled<Label>(column, "SliderValue", "Slider 40", 26);
    driver->bar = column->make_child<ProgressBar>("Bar");
    driver->bar->rect_min_size = {0.0f, 44.0f};
    driver->bar->add_font_override(26);
    // The label and the bar are stored before this connection because on_slider uses them. Setting
    // the value comes after it, so that the change to 40 can reach both through the handler.
    slider->value_changed.connect(driver, &GalleryDriver::on_slider);
    slider->set_value(40.0);

    auto* rings = column->make_child<HBoxContainer>("Rings");
    rings->separation = 30.0f;
    auto* ring = rings->make_child<TextureProgress>("Ring");
    ring->texture_under = load_texture("Gallery/ring_under.png");
    ring->texture_progress = load_texture("Gallery/ring_progress.png");
    ring->fill_mode = TextureProgress::FillMode::Clockwise;
    driver->ring = ring;
    auto* line = rings->make_child<TextureProgress>("Line");
    line->texture_under = load_texture("Gallery/ring_under.png");
    line->texture_progress = load_texture("Gallery/ring_progress.png");
    line->fill_mode = TextureProgress::FillMode::BottomToTop;
    // This one stands still at 65 and shows the upward fill, next to the ring that the driver
    // keeps turning.
    line->set_value(65.0);
    auto* side = rings->make_child<VBoxContainer>("Side");
    // Expanding lets this column take the width the two rings leave over in the row.
    side->size_flags_horizontal = Control::k_size_fill | Control::k_size_expand;
    auto* name = side->make_child<LineEdit>("Name");
    name->placeholder_text = "Type a name";
    name->max_length = 16;
    name->add_font_override(28);
    auto* scroll = side->make_child<ScrollContainer>("Scroll");
    // Eight rows with icons 34 pixels high need at least 272 pixels, more than the 130 given here,
    // so the list has something to scroll.
    scroll->rect_min_size = {0.0f, 130.0f};
    auto* list = scroll->make_child<ItemList>("List");
    list->add_font_override(26);
    list->fixed_icon_size = {34.0f, 34.0f};
    const char* names[] = {"Alpha", "Бета", "Gamma", "Дельта", "Epsilon", "Zeta", "Эта", "Theta"};
    for (const char* n : names) list->add_item(n, load_texture("Gallery/gem_1.png"));
    list->select(1);
}

// Lays the swatches out from left to right at x 40, 140, 240 and 340, which leaves 20 pixels
// between them. The loop's limit must match the number of colours.
void build_swatches(Node* ui) {
    const Color colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        auto* swatch = ui->make_child<ColorRect>("Swatch" + std::to_string(i));
        swatch->color = colours[i];
        swatch->set_rect({k_layout.swatch + Vec2{k_layout.swatch_step * static_cast<float>(i), 0.0f},
                          {k_layout.swatch_size, k_layout.swatch_size}});
    }
    // The grey one is drawn at twice its brightness: it should come out white.
    static_cast<CanvasItem*>(ui->get_node("Swatch3"))->self_modulate = {2.0f, 2.0f, 2.0f};
}

// The driver has to exist before the two build functions run, as both store nodes in it. The zoom
// label is the one pointer set here directly. Ownership of the whole tree passes to the caller
// with the root.
std::unique_ptr<Node> build_gallery() {
    auto root = std::make_unique<Node2D>("EngineGallery");
    auto* driver = root->make_child<GalleryDriver>();
    build_world(root.get(), driver);
    auto* ui = root->make_child<CanvasLayer>("Interface");
    auto* heading =
        labelled<Label>(ui, "Sprites", "Sprites: tinted, brighter, faded — animated, particles, path", 26);
    heading->set_position({40.0f, 60.0f});
    labelled<Label>(ui, "Areas", "Overlap areas (green while touching)", 26)->set_position({40.0f, 610.0f});
    driver->zoom_label = labelled<Label>(ui, "Zoom", "Camera zoom 1.00", 26);
    driver->zoom_label->set_position({40.0f, 880.0f});
    build_panel(ui, driver);
    build_swatches(ui);
    return root;
}

}  // namespace

void register_engine_gallery(SceneTree& tree) {
    // The builder takes no arguments, so it can be passed as it is; it runs when the scene is
    // asked for, not at registration.
    tree.register_scene(k_engine_gallery_scene, build_gallery);
}
