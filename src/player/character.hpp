#pragma once
// The layered figure of the flexing man, assembled from the chosen skin, face accessory and hat.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/draw/node_2d.hpp"

namespace engine {
class Sprite;
}

namespace quorvel {

class Eyes;
class EyesPatch;

/// The figure ("CharacterTextures"): children "Eyes", "Skin", "EyesPatch", "Mod", "Extra", "HatAbove",
/// "HatUnder".
class Character : public engine::Node2D {
  public:
    /// A figure named "CharacterTextures".
    explicit Character(std::string name = "CharacterTextures") : engine::Node2D(std::move(name)) {}

    /// Key of the skin shown.
    std::string showing_skin;
    /// Key of the face accessory shown.
    std::string showing_mod;
    /// Key of the hat shown.
    std::string showing_hat;
    /// True once the first full assembly has run.
    bool start_textures_set = false;

    /// Full assembly: skin, accessory, hat and draw order.
    void set_textures(const std::string& skin_name, const std::string& mod_name, const std::string& hat_name);
    /// Body, eyes, eyelids and what the skin may wear; after the first assembly it re-applies hat and
    /// accessory.
    void set_skin(const std::string& skin_name);
    /// The accessory image, its offset and the eyes' glow image.
    void set_mod(const std::string& mod_name);
    /// The two hat layers and the ear or hair that goes with them.
    void set_hat(const std::string& hat_name);
    /// Draw order of accessory, hat layers and the extra layer.
    void set_layers();
    /// Sets the eyes' gaze frame (1 moving or facing the Van, 0 still).
    void set_eyes_direction(int frame);
    /// Plays the eyes' watching animation (the dialog asks for it).
    void play_watch_player_anim();
    /// Glowing eyes for the flex effect; the eyelids stop blinking.
    void set_flex_effect_eyes();
    /// Normal eyes again; the eyelids blink again.
    void set_normal_eyes();

    /// The eyes, or null.
    Eyes* eyes() const;
    /// The eyelids, or null.
    EyesPatch* eyes_patch() const;
    /// One of the image layers by name ("Skin", "Mod", "Extra", "HatAbove", "HatUnder"), or null.
    engine::Sprite* layer(const char* name) const;

    void ready() override;

  private:
    using Json = nlohmann::ordered_json;

    const Json& skin_row() const;
    const Json& mod_row(const std::string& key) const;
    const Json& hat_row(const std::string& key) const;
    bool wears_nothing() const;
    void set_extra_image();
};

}  // namespace quorvel
