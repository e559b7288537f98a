/*
 * Dresses a figure made of child sprites from the skin, mod and hat catalogues in the global
 * state. set_textures() runs the whole path: skin, mod, hat, then z order. The names in
 * showing_skin, showing_mod and showing_hat are shared state that the setters read from one
 * another to choose pictures, so the skin has to be in place before the mod and hat. Absent child
 * nodes are skipped, and an absent catalogue row acts as an empty one.
 */
#include "player/character.hpp"

#include "engine/core/log.hpp"
#include "engine/draw/sprite.hpp"
#include "player/eyes.hpp"
#include "player/eyes_patch.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Static, because row_of() hands out references and its fallback must outlive the call.
const Json& empty_row() {
    static const Json row = Json::object();
    return row;
}

// The result points into the catalogue itself when the key is found, so it is good only while that
// entry stays in place.
const Json& row_of(const Json& catalogue, const std::string& key) {
    if (!catalogue.is_object()) return empty_row();
    auto it = catalogue.find(key);
    if (it == catalogue.end() || !it->is_object()) return empty_row();
    return *it;
}

// A picture path of a row; null, absent or empty all mean "no picture".
std::string path_of(const Json& row, const char* field) {
    auto it = row.find(field);
    if (it == row.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

int layer_of(const Json& row, const char* field) {
    auto it = row.find(field);
    return it != row.end() && it->is_number() ? it->get<int>() : 0;
}

void set_picture(engine::Sprite* sprite, const std::string& path) {
    // An empty path leaves the old texture on the sprite; callers that want nothing shown must
    // hide it themselves.
    if (sprite && !path.empty()) sprite->set_texture_path(path);
}

constexpr const char* k_female_skin = "Velantra";

}  // namespace

void Character::ready() {
    set_textures(G().CHOOSEN_SKIN, G().CHOOSEN_MOD, G().CHOOSEN_HAT);
}

Eyes* Character::eyes() const {
    return get_node<Eyes>("Eyes");
}
EyesPatch* Character::eyes_patch() const {
    return get_node<EyesPatch>("EyesPatch");
}
engine::Sprite* Character::layer(const char* name) const {
    return get_node<engine::Sprite>(name);
}

const Json& Character::skin_row() const {
    return row_of(G().PLAYER_SKINS_DICT, showing_skin);
}
const Json& Character::mod_row(const std::string& key) const {
    return row_of(G().PLAYER_MODS_DICT, key);
}
const Json& Character::hat_row(const std::string& key) const {
    return row_of(G().PLAYER_HATS_DICT, key);
}

// For these skins the mod, hat and extra layers are hidden, yet the chosen mod and hat names are
// still recorded, so the outfit returns with the next skin that can wear it.
bool Character::wears_nothing() const {
    return showing_skin == "Bizantro" || showing_skin == "Shrik";
}

void Character::set_textures(const std::string& skin_name, const std::string& mod_name,
                             const std::string& hat_name) {
    set_skin(skin_name);
    set_mod(mod_name);
    set_hat(hat_name);
    set_layers();
    // From here on set_skin() reapplies the hat and mod by itself. During the first pass it must
    // not, since showing_hat and showing_mod have not yet been given the chosen names.
    start_textures_set = true;
}

void Character::set_skin(const std::string& skin_name) {
    // Set first: skin_row(), wears_nothing() and the setters called below all read it.
    showing_skin = skin_name;
    const Json& row = skin_row();
    if (auto* e = eyes()) {
        const std::string eye_set = path_of(row, "Eyes");
        if (!eye_set.empty()) e->set_animation(eye_set);
    }
    set_picture(layer("Skin"), path_of(row, "Texture_Path"));
    set_picture(eyes_patch(), path_of(row, "Eyes_Patch"));

    engine::Sprite* mod = layer("Mod");
    engine::Sprite* above = layer("HatAbove");
    engine::Sprite* under = layer("HatUnder");
    engine::Sprite* extra = layer("Extra");
    if (wears_nothing()) {
        for (engine::Sprite* s : {mod, above, under, extra})
            if (s) s->hide();
    } else {
        if (mod) mod->set_visible(showing_mod != "None");
        if (above) above->set_visible(showing_hat != "None");
        if (under) under->set_visible(showing_hat != "None");
        if (extra) extra->show();
    }
    // A skin change in the shop keeps the outfit, now with this skin's textures and offsets.
    if (start_textures_set) {
        set_hat(showing_hat);
        set_mod(showing_mod);
    }
    set_extra_image();
}

void Character::set_mod(const std::string& mod_name) {
    const Json& row = mod_row(mod_name);
    const bool female = showing_skin == k_female_skin;
    if (engine::Sprite* mod = layer("Mod")) {
        if (mod_name != "None" && !wears_nothing()) {
            if (female && mod_name == "Visor_Full") {
                engine::log_line("female");
                set_picture(mod, path_of(row, "Female_Texture_Path"));
            } else {
                engine::log_line("male");
                set_picture(mod, path_of(row, "Texture_Path"));
            }
            mod->show();
        } else {
            mod->hide();
        }
        // The female cases come before the general one, so "Deus_Ex" sits at y -5 on that skin and
        // at -2 on the others.
        if (female && mod_name == "Deus_Ex") {
            mod->position = {0.0f, -5.0f};
            mod->set_rotation_degrees(1.0f);
        } else if (female && mod_name == "The_3D") {
            mod->position.x = 2.0f;
        } else if (mod_name == "Deus_Ex") {
            mod->position = {0.0f, -2.0f};
            mod->set_rotation_degrees(1.0f);
        } else {
            // Offset and tilt stay on the sprite between calls, so the plain case writes them as
            // well; otherwise the 1 degree of "Deus_Ex" would carry over to the next mod.
            mod->position = {0.0f, -1.0f};
            mod->set_rotation_degrees(0.0f);
        }
    }
    showing_mod = mod_name;

    const Json& skin = skin_row();
    std::string glow;
    // Tested first, so a recorded but hidden mod does not change the glow of a skin that wears
    // nothing.
    if (wears_nothing())
        glow = path_of(skin, "Eyes_Glowing");
    else if (mod_name == "Deus_Ex" || mod_name == "The_3D")
        glow = path_of(skin, "Eyes_Glowing_Glasses");
    else if (mod_name == "Pixel_Glasses" || mod_name == "Visor_Full")
        glow.clear();  // the lenses cover the eyes: nothing glows through
    else
        glow = path_of(skin, "Eyes_Glowing");
    if (Eyes* e = eyes()) {
        if (engine::Sprite* g = e->glowing()) {
            // Unlike set_picture(), an empty path clears the texture here, or the previous skin's
            // or mod's glow would remain.
            if (glow.empty())
                g->texture.reset();
            else
                g->set_texture_path(glow);
        }
    }
}

void Character::set_hat(const std::string& hat_name) {
    showing_hat = hat_name;
    engine::Sprite* above = layer("HatAbove");
    engine::Sprite* under = layer("HatUnder");
    if (hat_name == "None" || wears_nothing()) {
        if (above) above->hide();
        if (under) under->hide();
        // The ear picture depends on the hat, so taking the hat off has to refresh it too.
        set_extra_image();
        return;
    }
    const Json& row = hat_row(hat_name);
    std::string above_path = path_of(row, "Texture_Path");
    std::string under_path = path_of(row, "Texture_Path2");
    if (showing_skin == k_female_skin) {
        const std::string female_above = path_of(row, "Female_Texture_Path");
        const std::string female_under = path_of(row, "Female_Texture_Path2");
        // A female lower picture switches both layers to the female pair, even if the upper one is
        // empty and its layer is then hidden. With only a female upper picture, both layers share
        // it. With neither, the ordinary pair stays.
        if (!female_under.empty()) {
            above_path = female_above;
            under_path = female_under;
        } else if (!female_above.empty()) {
            above_path = female_above;
            under_path = female_above;
        }
    }
    for (auto [sprite, path] : {std::pair{above, &above_path}, std::pair{under, &under_path}}) {
        if (!sprite) continue;
        // Hiding the layer matters because set_picture() ignores an empty path and would leave the
        // last hat's texture visible.
        sprite->set_visible(!path->empty());
        set_picture(sprite, *path);
    }
    set_extra_image();
}

void Character::set_extra_image() {
    const Json& row = skin_row();
    // The hat picks the field. "Bandanna" gives "Extra" on the female skin and "Ear_Bent" on the
    // rest; a hat not named here bends the ear on the female skin and leaves it normal on the
    // others.
    const char* field = "Ear_Normal";
    if (showing_skin == k_female_skin) {
        if (showing_hat == "Bandanna")
            field = "Extra";
        else if (showing_hat == "Gopnik" || showing_hat == "None" || showing_hat == "Headphones")
            field = "Ear_Normal";
        else
            field = "Ear_Bent";
    } else if (showing_hat == "Bandanna") {
        field = "Ear_Bent";
    }
    // A skin without that picture keeps whatever the layer showed.
    set_picture(layer("Extra"), path_of(row, field));
}

// Reads all three showing names, so it runs after they are set. A row without a numeric layer
// gives 0.
void Character::set_layers() {
    const Json& mod = mod_row(showing_mod);
    const Json& hat = hat_row(showing_hat);
    if (engine::Sprite* s = layer("Mod")) s->z_index = layer_of(mod, "Layer");
    if (engine::Sprite* s = layer("HatAbove")) s->z_index = layer_of(hat, "Layer");
    engine::Sprite* under = layer("HatUnder");
    if (under) under->z_index = layer_of(hat, "Layer2");
    engine::Sprite* extra = layer("Extra");
    if (showing_skin == k_female_skin) {
        if (extra) extra->z_index = 3;
        // Replaces the catalogue's "Layer2" value written above, so this has to come after it.
        // Headphones get 2, one less than the extra layer's 3.
        if (under) under->z_index = showing_hat == "Headphones" ? 2 : 3;
    } else if (extra) {
        extra->z_index = 1;
    }
}

void Character::set_eyes_direction(int frame) {
    if (Eyes* e = eyes()) e->set_frame(frame);
}

void Character::play_watch_player_anim() {
    if (Eyes* e = eyes()) e->play_watch_player_anim();
}

// Eyes and patch change together: blinking stops for the effect, and set_normal_eyes() is the
// counterpart that starts it again.
void Character::set_flex_effect_eyes() {
    if (Eyes* e = eyes()) e->set_flex_effect_eyes();
    if (EyesPatch* p = eyes_patch()) p->stop_blinking();
}

void Character::set_normal_eyes() {
    if (Eyes* e = eyes()) e->set_normal_eyes();
    if (EyesPatch* p = eyes_patch()) p->start_blinking();
}

}  // namespace quorvel
