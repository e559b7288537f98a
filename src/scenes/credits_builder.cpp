/*
 * Assembles the credits as one node tree: a backdrop, bobbing decorations, a column of text in its
 * own canvas layer, a close button and a black cover. Wording keys, sizes, colours and places come
 * mostly from the layout. The column stacks its children in the order they are made, so the order
 * of the calls is the order in which the lines roll by. Focus is set up last, on the finished
 * tree.
 */
#include "scenes/credits_builder.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/draw/camera_2d.hpp"
#include "engine/draw/canvas_layer.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sprite_frames.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_button.hpp"
#include "items/spinning_decoration.hpp"
#include "items/underpants.hpp"
#include "scenes/background_builder.hpp"
#include "scenes/focus_builder.hpp"
#include "scenes/gui_builder.hpp"
#include "scenes/scene_registry.hpp"

namespace {

// Appends one centred line to the column. The text handed over is a translation key, not the words
// to show, and a long translation wraps onto more rows. The outline of the label and of its font
// come from the same layout value, which keeps the two equal.
engine::Label* add_line(engine::Control& column, const std::string& name, const std::string& key, int font,
                        engine::Color color, const CreditsLayout& l) {
    auto* label = column.make_child<engine::Label>(name);
    label->set_text(key);
    label->align = engine::HAlign::Center;
    label->autowrap = true;
    label->outline_size = l.outline;
    label->add_font_override(font, true, l.outline);
    label->add_color_override("font_color", color);
    return label;
}

// An empty control serves as spacer, because the column's separation is the same between all its
// children. That separation is added on both sides of the spacer: a gap of 46 with a separation of
// 14 leaves 14 + 46 + 14 = 74 pixels between two lines.
void add_gap(engine::Control& column, const std::string& name, float height) {
    auto* gap = column.make_child<engine::Control>(name);
    gap->rect_min_size = {0.0f, height};
    gap->mouse_filter = engine::Control::MouseFilter::Ignore;
}

// The wing frames and the star texture are prepared once before the loop and shared by the
// decorations of their kind.
void add_decor(engine::Node2D& decor, const CreditsLayout& l) {
    auto wings = std::make_shared<engine::SpriteFrames>();
    wings->add_animation("standard", l.wings_fps, true);
    wings->add_frames("standard", l.underpants_frames);
    auto star = engine::load_texture(l.star_texture);
    // Each kind has its own counter to keep node names unique: the default list gives Underpants1
    // to Underpants4 and Star1 to Star6.
    int flyers = 0;
    int stars = 0;
    for (const CreditsDecoration& d : l.decorations) {
        engine::Node2D* item = nullptr;
        if (d.flapping) {
            auto* flapper = decor.make_child<quorvel::Underpants>("Underpants" + std::to_string(++flyers));
            flapper->frames = wings;
            flapper->make_child<engine::Timer>("WingsTimer");
            item = flapper;
        } else {
            auto* spinner = decor.make_child<quorvel::SpinningDecoration>("Star" + std::to_string(++stars));
            spinner->texture = star;
            item = spinner;
        }
        item->position = d.position;
        item->scale = {d.scale, d.scale};
    }
}

}  // namespace

std::unique_ptr<quorvel::Credits> build_credits(const CreditsLayout& l) {
    auto credits = std::make_unique<quorvel::Credits>();
    credits->scroll_speed = l.scroll_speed;
    credits->bob_height = l.bob_height;
    credits->add(build_background());
    // The backdrop is laid out for a camera on the screen's centre, as in a run.
    credits->make_child<engine::Camera2D>("Camera2D")->make_current();
    add_decor(*credits->make_child<engine::Node2D>("Decor"), l);

    auto* layer = credits->make_child<engine::CanvasLayer>("CreditsLayer");
    layer->layer = 1;
    auto* column = layer->make_child<engine::VBoxContainer>("CreditsPanel");
    column->separation = l.separation;
    column->set_size({l.column_width, 0.0f});
    add_line(*column, "Headline", "ending_headline", l.headline_font, l.gold, l);
    add_line(*column, "Text", "ending_text", l.text_font, l.text_color, l);
    add_gap(*column, "StoryGap", l.story_gap);
    add_line(*column, "CreditsTitle", "ending_credits_title", l.headline_font, l.gold, l);
    add_gap(*column, "TitleGap", l.role_gap);
    int n = 0;
    for (const std::string& role : l.roles) {
        // One number ties a role's three nodes together: the second default role makes Role2,
        // Name2 and RoleGap2, with the keys "ending_role_code" and "ending_role_code_who". A new
        // role therefore needs both keys translated.
        const std::string index = std::to_string(++n);
        add_line(*column, "Role" + index, role, l.role_font, l.role_color, l);
        // Each role says what its part of the game is and who made it.
        add_line(*column, "Name" + index, role + "_who", l.name_font, l.text_color, l);
        add_gap(*column, "RoleGap" + index, l.role_gap);
    }
    add_line(*column, "LibrariesTitle", "ending_libraries_title", l.role_font, l.role_color, l);
    add_line(*column, "Libraries", "ending_libraries", l.name_font, l.text_color, l);
    add_gap(*column, "LibrariesGap", l.role_gap);
    add_line(*column, "SpecialThanks", "ending_special_thanks", l.role_font, l.role_color, l);
    add_line(*column, "SpecialThanksText", "ending_special_thanks_text", l.name_font, l.text_color, l);
    add_gap(*column, "ThanksGap", l.thanks_gap);
    add_line(*column, "Thanks", "ending_thanks", l.headline_font, l.gold, l);

    auto* close = layer->make_child<engine::TextureButton>("CloseButton");
    close->texture_normal = engine::load_texture(l.close_texture);
    close->texture_pressed = engine::load_texture(l.close_pressed_texture);
    // The button takes its size from the normal picture, so that picture has to be loaded before
    // this line.
    close->set_size(close->texture_normal->get_size());

    credits->add(build_black_screen());
    build_credits_focus(*credits);
    return credits;
}

void register_credits_scene(engine::SceneTree& tree) {
    // The lambda is needed because a plain pointer to build_credits would lose its default layout
    // argument.
    tree.register_scene(k_credits_scene, [] { return build_credits(); });
}
