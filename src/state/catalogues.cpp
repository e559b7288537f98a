/*
 * Builds the default records as ordered JSON objects, so entries and fields keep the order in
 * which they are written here. For skins, mods and hats, cosmetic() makes the common fields first,
 * then skin(), mod() or hat() takes that object and appends the fields of its own kind. mission()
 * builds a whole record by itself. The "None" entries skip mod() and hat() and set their fields by
 * hand. Each public method builds a new object on every call, so a caller may change its result
 * freely.
 */
#include "state/catalogues.hpp"

#include <string>

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Each folder ends with a slash because file names are appended directly. These strings are built
// during static initialisation, so the catalogues should not be requested from another file's
// static initialiser, which may run earlier.
const std::string k_skins = "Custom/Images/Player/Skins/";
const std::string k_eyes = "Custom/Images/Player/Eyes/";
const std::string k_mods = "Custom/Images/Player/Mods/";
const std::string k_hats = "Custom/Images/Player/Hats/";
const std::string k_achievements = "Custom/Images/Icons/Achievements/";

// A picture path, or null where the record has no picture.
Json path(const std::string& folder, const char* file) {
    // Null must be caught before the concatenation, since adding a null char pointer to a
    // std::string is undefined. The field is still written, as JSON null, so the record keeps its
    // full set of keys.
    return file ? Json(folder + file) : Json(nullptr);
}

// The fields every cosmetic item starts with, in their order.
Json cosmetic(const char* short_name, const char* description, int price, bool bought, bool active) {
    // Is_Bought and Is_Active are separate: an item can be owned from the start without being
    // worn, as Velantra is. An active item should also be bought, because the equipped-entry check
    // accepts only items that are both.
    Json item = Json::object();
    item["Short_Name"] = short_name;
    item["Description"] = description;
    item["Price"] = price;
    item["Is_Bought"] = bought;
    item["Is_Active"] = active;
    return item;
}

// Filled by position, and every field has the same type, so the compiler cannot notice two swapped
// values. Null means no picture and is allowed everywhere except in eyes, which skin() stores
// without going through path().
struct SkinPictures {
    const char* icon;
    const char* texture;
    const char* eyes_patch;
    const char* ear_normal;
    const char* ear_bent;
    const char* extra;
    const char* eyes;
    const char* eyes_glowing;
    const char* eyes_glowing_glasses;
};

// Takes the common fields by value and appends to that copy, so the picture fields come after them
// in the record.
Json skin(Json item, const SkinPictures& p) {
    item["Icon_Path"] = path(k_skins, p.icon);
    item["Texture_Path"] = path(k_skins, p.texture);
    item["Eyes_Patch"] = path(k_skins, p.eyes_patch);
    item["Ear_Normal"] = path(k_skins, p.ear_normal);
    item["Ear_Bent"] = path(k_skins, p.ear_bent);
    item["Extra"] = path(k_skins, p.extra);
    // A plain name, not a file path, so it gets no folder.
    item["Eyes"] = p.eyes;
    // The glow pictures have their own root folder: "Velantra/eyes_glow_velantra.png" becomes
    // "Custom/Images/Player/Eyes/Velantra/eyes_glow_velantra.png", not a path under Skins.
    item["Eyes_Glowing"] = path(k_eyes, p.eyes_glowing);
    item["Eyes_Glowing_Glasses"] = path(k_eyes, p.eyes_glowing_glasses);
    return item;
}

// A null female_texture is stored as JSON null, so the key exists for every item made here. The
// icon goes through the same folder: "Icons/deus_ex.png" becomes
// "Custom/Images/Player/Mods/Icons/deus_ex.png".
Json mod(Json item, const char* icon, const char* texture, const char* female_texture, int layer) {
    item["Icon_Path"] = path(k_mods, icon);
    item["Texture_Path"] = path(k_mods, texture);
    item["Female_Texture_Path"] = path(k_mods, female_texture);
    item["Layer"] = layer;
    return item;
}

// Filled by position: five picture names, the ear flag, then two layers. The layers are stored
// even when the matching picture is null, as with Baseball, which has no texture2 but a layer2 of
// 2.
struct HatParts {
    const char* icon;
    const char* texture;
    const char* texture2;
    const char* female_texture;
    const char* female_texture2;
    bool bend_ear;
    int layer;
    int layer2;
};

Json hat(Json item, const HatParts& p) {
    item["Icon_Path"] = path(k_hats, p.icon);
    item["Texture_Path"] = path(k_hats, p.texture);
    item["Texture_Path2"] = path(k_hats, p.texture2);
    item["Female_Texture_Path"] = path(k_hats, p.female_texture);
    item["Female_Texture_Path2"] = path(k_hats, p.female_texture2);
    item["Should_Bend_Ear"] = p.bend_ear;
    item["Layer"] = p.layer;
    item["Layer2"] = p.layer2;
    return item;
}

// None of the text arguments may be null. The icon is appended straight to the folder without the
// null check that path() makes, and the other texts are turned into JSON strings directly.
Json mission(const char* type, const char* target, int quantity, int reward, const char* description,
             const char* icon) {
    Json m = Json::object();
    m["Type"] = type;
    m["Target"] = target;
    m["Quantity"] = quantity;
    m["Reward"] = reward;
    m["Is_Done"] = false;
    m["Description"] = description;
    m["Icon"] = k_achievements + icon;
    return m;
}

}  // namespace

Json Catalogues::player_skins() {
    // Shared by the skins with the ordinary glow; Bizantro takes only the glasses from here, and
    // Velantra has both pictures of its own.
    const char* glow = "eyes_glow_velantro.png";
    const char* glow_glasses = "glow_glasses_velantro.png";
    Json skins = Json::object();
    // The only skin that starts active. Keep exactly one active entry here, so that a fresh
    // catalogue is consistent without mending.
    skins["Standard_Velantro"] =
        skin(cosmetic("player_skin_StandartVelantro_name", "player_skin_StandartVelantro_description", 0,
                      true, true),
             {"Icons/default.png", "Standart/player_std.png", "Standart/eyes_patch.png",
              "Standart/ear_normal.png", "Standart/ear_bent.png", nullptr, "standard", glow, glow_glasses});
    skins["Shrik"] =
        skin(cosmetic("player_skin_Shrik_name", "player_skin_Shrik_description", 2000, false, false),
             {"Icons/shrik.png", "Shrik/shrik.png", "Shrik/shrik_patch.png", nullptr, nullptr, nullptr,
              "standard", glow, glow_glasses});
    // Has its own body but borrows the ear pictures from the Standart folder, so changing those
    // files changes both skins.
    skins["Joker"] =
        skin(cosmetic("player_skin_Joker_name", "player_skin_Joker_description", 1500, false, false),
             {"Icons/joker.png", "Joker/joker.png", "Joker/joker_patch.png", "Standart/ear_normal.png",
              "Standart/ear_bent.png", nullptr, "standard", glow, glow_glasses});
    skins["Velantra"] =
        skin(cosmetic("player_skin_Velantra_name", "player_skin_Velantra_description", 0, true, false),
             {"Icons/velantra.png", "Velantra/velantra.png", "Velantra/velantra_patch.png",
              "Velantra/velantra_hair.png", "Velantra/velantra_hair_hat.png",
              "Velantra/velantra_hair_bandanna.png", "velantra", "Velantra/eyes_glow_velantra.png",
              "Velantra/glow_glasses_velantra.png"});
    skins["Bizantro"] =
        skin(cosmetic("player_skin_Bizantro_name", "player_skin_Bizantro_description", 3000, false, false),
             {"Icons/bizantro.png", "Bizantro/bizantro.png", "Bizantro/bizantro_patch.png", nullptr, nullptr,
              nullptr, "bizantro", "Bizantro/eyes_glow_bizantro.png", glow_glasses});
    return skins;
}

Json Catalogues::player_mods() {
    Json mods = Json::object();
    // Built by hand because its icon lies outside the Mods folder that mod() would put in front.
    // As a result it has no Female_Texture_Path key at all, so readers must cope with a missing
    // key as well as with null.
    Json none = cosmetic("player_mod_none_name", "player_mod_none_description", 0, true, true);
    none["Icon_Path"] = "Custom/Images/Player/no_mods.png";
    none["Texture_Path"] = nullptr;
    none["Layer"] = 1;
    mods["None"] = none;
    mods["Visor_Semi"] =
        mod(cosmetic("player_mod_VisorSemi_name", "player_mod_VisorSemi_description", 750, false, false),
            "Icons/visor_semi_test.png", "visor_semi_test.png", nullptr, 1);
    // The only accessory with a separate female picture; the others made by mod() store null
    // there.
    mods["Visor_Full"] =
        mod(cosmetic("player_mod_VisorFull_name", "player_mod_VisorFull_description", 900, false, false),
            "Icons/visor_full.png", "visor_full_MALE.png", "visor_full_FEMALE.png", 3);
    mods["Pixel_Glasses"] = mod(
        cosmetic("player_mod_PixelGlasses_name", "player_mod_PixelGlasses_description", 600, false, false),
        "Icons/pixel_glasses.png", "pixel_glasses.png", nullptr, 4);
    mods["Deus_Ex"] =
        mod(cosmetic("player_mod_DeusEx_name", "player_mod_DeusEx_description", 451, false, false),
            "Icons/deus_ex.png", "deus_ex.png", nullptr, 2);
    mods["The_3D"] = mod(cosmetic("player_mod_3D_name", "player_mod_3D_description", 300, false, false),
                         "Icons/3D_glasses.png", "glasses_3D.png", nullptr, 1);
    return mods;
}

Json Catalogues::player_hats() {
    Json hats = Json::object();
    // "None" carries only the fields it shows: no under part, no female parts, no ear flag.
    Json none = cosmetic("player_mod_none_name", "player_mod_none_description", 0, true, false);
    // As with the accessories, the icon lies outside the hats' folder, so hat() cannot build this
    // record.
    none["Icon_Path"] = "Custom/Images/Player/no_mods.png";
    none["Texture_Path"] = nullptr;
    none["Layer"] = 0;
    none["Layer2"] = 0;
    hats["None"] = none;
    // The hat that starts active, although "None" comes first and is bought too. Code looking for
    // the default must therefore read Is_Active and not take the first entry.
    hats["Bandanna"] =
        hat(cosmetic("player_hat_stdBandanna_name", "player_hat_stdBandanna_description", 0, true, true),
            {"Icons/bandanna.png", "bandanna_above.png", "bandanna_under.png", "bandanna_female_all.png",
             nullptr, true, 1, 0});
    // The upper picture is the same for both bodies and is named twice; only the under part has a
    // female version.
    hats["Ushanka"] =
        hat(cosmetic("player_hat_Ushanka_name", "player_hat_Ushanka_description", 850, false, false),
            {"Icons/ushahka.png", "ushanka_above.png", "ushanka_under.png", "ushanka_above.png",
             "ushanka_under_female.png", false, 3, 0});
    hats["Baseball"] =
        hat(cosmetic("player_hat_Baseball_name", "player_hat_Baseball_description", 450, false, false),
            {"Icons/baseball_cap.png", "baseball_cap_copyright.png", nullptr, nullptr, nullptr, false, 3, 2});
    hats["Gopnik"] =
        hat(cosmetic("player_hat_Gopnik_name", "player_hat_Gopnik_description", 650, false, false),
            {"Icons/cheeki_breeki.png", "cheeki_breeki.png", nullptr, nullptr, nullptr, false, 3, 2});
    hats["Headphones"] =
        hat(cosmetic("player_hat_Headphones_name", "player_hat_Headphones_description", 1000, false, false),
            {"Icons/headphones.png", "headphones_above.png", "headphones_under.png", nullptr, nullptr, false,
             3, 1});
    return hats;
}

Json Catalogues::missions() {
    Json list = Json::object();
    list["INVASION_WITHOUT_SHIELD"] = mission("Bonuses", "ACH_INVASION_WITHOUT_SHIELD", 1, 200,
                                              "achievment_invasion_without_shield", "no_shield_bombs.png");
    list["RUSH_WITHOUT_SHIELD"] = mission("Bonuses", "ACH_RUSH_WITHOUT_SHIELD", 1, 200,
                                          "achievment_rush_without_shield", "no_shield_rockets.png");
    list["LASER_WITHOUT_SHIELD"] = mission("Bonuses", "ACH_LASER_WITHOUT_SHIELD", 1, 200,
                                           "achievment_laser_without_shield", "no_shield_laser.png");
    list["BOSS_WITHOUT_SHIELD"] = mission("Bonuses", "ACH_BOSS_WITHOUT_SHIELD", 1, 500,
                                          "achievment_boss_without_shield", "no_shield_boss.png");
    list["GET_4X"] = mission("Bonuses", "ACH_4X", 1, 200, "achievment_get_4x", "x4.png");
    // Uses the same target as the POINTS_ missions but a different type, so the target alone does
    // not tell these missions apart.
    list["POINTS_WITHOUT_BOOSTERS"] =
        mission("Bonuses", "CURRENT_SCORE", 500, 250, "achievment_points_without_all", "500.png");
    // In the three POINTS_ missions the reward is half the score asked for: 1000 gives 500, 2000
    // gives 1000 and 3000 gives 1500.
    list["POINTS_1"] = mission("Points", "CURRENT_SCORE", 1000, 500, "achievment_points_1", "1k.png");
    list["POINTS_2"] = mission("Points", "CURRENT_SCORE", 2000, 1000, "achievment_points_2", "2k.png");
    list["POINTS_3"] = mission("Points", "CURRENT_SCORE", 3000, 1500, "achievment_points_3", "3k.png");
    list["FLEX_EFFECT"] = mission("Flex_Effect", "GAME_FLEX_EFFECT_QUANTITY", 1, 200,
                                  "achievment_flex_effect", "flex_effect_enter.png");
    // Same target as FLEX_EFFECT with three times the quantity and three times the reward, 600
    // against 200.
    list["FLEX_EFFECT_X3"] = mission("Flex_Effect", "GAME_FLEX_EFFECT_QUANTITY", 3, 600,
                                     "achievment_triple_flex_effect", "flex_effect_enter_3.png");
    list["4X_PLUS_FLEX_EFFECT"] = mission("Flex_Effect", "ACH_4X_PLUS_FLEX_EFFECT", 1, 500,
                                          "achievment_4x_plus_flex_effect", "flex_effect_x4.png");
    list["NICE"] = mission("Negative", "ACH_NICE", 1, 100, "achievment_nice", "69.png");
    return list;
}

}  // namespace quorvel
