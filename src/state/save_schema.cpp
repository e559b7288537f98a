/*
 * Builds the table of default values that a save is measured against. A key's place here is its
 * place in a fresh save, because ordered_json keeps the order of insertion. When SaveFile merges a
 * save with these defaults, a key the save lacks is added with the value given here, and a key
 * unknown to the table is not written back.
 */
#include "state/save_schema.hpp"

#include "state/catalogues.hpp"

namespace quorvel {

// Builds a new object at each call, so a caller may change its copy freely.
nlohmann::ordered_json SaveSchema::defaults() {
    nlohmann::ordered_json s = nlohmann::ordered_json::object();
    s["OPENED_GAMEMODES"] = nlohmann::ordered_json::array();
    s["WAS_GAMEMODE_TIP_SHOWED"] = false;
    s["WAS_POS_FOUND"] = false;
    s["LAST_POS"] = -1;
    s["UNIQ_ID"] = -1;
    s["PLAYER_NAME"] = "";
    s["LAST_SCORE"] = -1;
    s["LAST_SCORE_ID"] = "";
    s["CACHED_SCOREBOARD"] = nullptr;
    s["WAS_SAVE_FILE_ENCRYPTED"] = false;
    s["WAS_GRAPHICS_SET"] = false;
    s["TOTAL_SCORE"] = 0;
    // The decimal point makes this a floating-point JSON value, while 100 for MUSIC_VOLUME is an
    // integer.
    s["JOYSTICK_ALIGN_X"] = -100.0;
    s["JOYSTICK_ALIGN_Y"] = -100.0;
    s["JOYSTICK_SCALE"] = 0.6;
    s["CURRENT_MISSION"] = "Q_X2";
    s["HIGH_SCORE"] = 0;
    s["X2_LEVEL"] = 0;
    s["SHIELD_LEVEL"] = 0;
    s["MAGNET_LEVEL"] = 0;
    s["START_X2_QUANTITY"] = 0;
    s["START_SHIELD_QUANTITY"] = 0;
    s["START_MAGNET_QUANTITY"] = 0;
    s["MAGNET_PASSIVE_PULLING"] = 1;
    s["MAGNET_ACTIVE_PULLING"] = 1;
    s["X2_TIMER"] = 5;
    s["MAGNET_TIMER"] = 3;
    s["SHIELD_TIMER"] = 3;
    s["CASH"] = 0;
    s["CURRENT_SHOP"] = "Cosmetic";
    s["MUSIC_VOLUME"] = 100;
    s["EFFECTS_VOLUME"] = 85;
    s["JOYSTICK_SPEED_CONTROL"] = true;
    s["LAST_GAME_VERSION"] = "0.0.7.0.5";
    // SaveFile writes only the state flags of these three and of MISSIONS_LIST, so a change to any
    // other item property in the catalogues reaches existing saves at their next load.
    s["PLAYER_SKINS_DICT"] = Catalogues::player_skins();
    s["PLAYER_MODS_DICT"] = Catalogues::player_mods();
    s["PLAYER_HATS_DICT"] = Catalogues::player_hats();
    s["CHOOSEN_MOD"] = "None";
    s["CHOOSEN_HAT"] = "Bandanna";
    s["CHOOSEN_SKIN"] = "Standard_Velantro";
    s["IS_MUSIC_ENABLED"] = true;
    s["IS_EFFECTS_ENABLED"] = true;
    s["LOW_PERFOMANCE_MODE_ENABLED"] = false;
    s["TOTAL_UNDERPANTS"] = 0;
    s["TOTAL_BONUSES"] = 0;
    s["TOTAL_X2"] = 0;
    s["TOTAL_SHIELDS"] = 0;
    s["TOTAL_MAGNETS"] = 0;
    s["TOTAL_BOMBS"] = 0;
    s["TOTAL_ROCKETS"] = 0;
    s["TOTAL_INVASIONS"] = 0;
    s["TOTAL_RUSHES"] = 0;
    s["TOTAL_LASERS"] = 0;
    s["TOTAL_VANS"] = 0;
    s["TOTAL_DEATHS"] = 0;
    s["TOTAL_GAMES"] = 0;
    s["TOTAL_FLEX_EFFECTS"] = 0;
    s["TOTAL_USED_MAGNETS"] = 0;
    s["TOTAL_USED_SHIELDS"] = 0;
    s["LANGUAGE"] = "ru";
    s["DID_ROCKET_APPEARS"] = false;
    s["DID_BOMB_APPEARS"] = false;
    s["WAS_FLEX_EFFECT_ACHIEVED"] = false;
    s["NOTES_ORDER"] = nlohmann::ordered_json::array();
    s["FIRST_GAME_PLAYED"] = false;
    s["NOT_FIRST_START"] = false;
    s["WAS_VAN_DEFEATED"] = false;
    s["WAS_LANGUAGE_SELECTED"] = false;
    s["WAS_VAN_FIRST_DIALOG_SHOWED"] = false;
    s["WAS_VAN_SECOND_DIALOG_SHOWED"] = false;
    s["SHOWEN_NOTES"] = nlohmann::ordered_json::array();
    s["WAS_TRAINING_SHOWED"] = false;
    s["LAST_AD_TIME"] = 0;
    s["WATCHED_ADS_Q"] = 0;
    s["X2_ON_START"] = false;
    s["JOYSTICK_AUTO_POS"] = false;
    s["UI_OFFSET"] = 0;
    s["LAST_TIME_RATE_SHOWED"] = 0;
    s["SHOULD_RATE_SHOW"] = true;
    s["WAS_UPSCALE_PRESSED"] = false;
    s["GRAPHICS_LEVEL"] = 1;
    s["MISSIONS_LIST"] = Catalogues::missions();
    // Settings added after the first release: an older save lacks them and loads with these defaults.
    s["REDUCE_FLASHING"] = false;
    // REDUCE_FLASHING, this key and FULLSCREEN are also listed in k_kept_on_reset, so a reset does
    // not bring these defaults back.
    s["MUTE_ON_FOCUS_LOSS"] = false;
    s["FULLSCREEN"] = false;
    // 82 keys up to MISSIONS_LIST and the 3 after it make the 85 of k_key_count, which has to
    // change with any key added or removed.
    return s;
}

}  // namespace quorvel
