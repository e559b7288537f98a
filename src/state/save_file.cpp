/*
 * Reads the save, brings it up to the schema, hands it to the game's fields and writes it back
 * sealed. A load tries the main file, then the backup, then the defaults, and leaves the result in
 * CURR_SAVE; an import or a reset fills CURR_SAVE its own way. All three go through
 * save_file_updating, which merges, checks, rebuilds CURR_SAVE_NAMES, copies the values into the
 * fields of GlobalState and saves. Writing takes its values from those fields, not from CURR_SAVE.
 * What a load finds wrong is remembered in flags that later hold back the write or its backup, so
 * they must be set before the first save.
 */
#include "state/save_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "state/catalogue_check.hpp"
#include "state/global_state.hpp"
#include "state/save_validator.hpp"
#include "state/settings_ranges.hpp"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Limits on the structure of a save text, so a hostile file cannot exhaust the stack or stall the parse.
constexpr int k_max_depth = 32;
// Counted in colons and commas, not in pairs: {"a":1,"b":2} counts 3, so one flat object of n
// pairs counts 2n - 1 and may hold 4000 of them.
constexpr std::size_t k_max_members = 8000;

// The only item properties a save may decide; merge_catalogue takes the others from the schema.
constexpr std::array<const char*, 3> k_state_properties = {"Is_Active", "Is_Bought", "Is_Done"};
// The ten settings a reset has always kept, then the later display and sound settings.
constexpr std::array<const char*, 13> k_kept_on_reset = {
    "MUSIC_VOLUME",    "EFFECTS_VOLUME",     "JOYSTICK_ALIGN_X", "JOYSTICK_ALIGN_Y",      "JOYSTICK_AUTO_POS",
    "GRAPHICS_LEVEL",  "WAS_GRAPHICS_SET",   "LANGUAGE",         "WAS_LANGUAGE_SELECTED", "UNIQ_ID",
    "REDUCE_FLASHING", "MUTE_ON_FOCUS_LOSS", "FULLSCREEN"};

bool is_state_property(const std::string& name) {
    for (const char* p : k_state_properties)
        if (name == p) return true;
    return false;
}

// Largest file read as a save: the largest text plus the sealed form's header and tag.

// Nesting depth and member count, skipping strings; false when either passes its limit.
bool structure_is_sane(std::string_view text) {
    // A single pass without recursion, run before the parser sees the text. It only counts:
    // {"a":[1,2]} reaches depth 2 with 2 members. Brackets are not matched with each other, since
    // the parser refuses malformed text afterwards.
    int depth = 0;
    std::size_t members = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and let its brackets or commas be counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"')
            in_string = true;
        else if (c == '{' || c == '[') {
            // Incremented before the comparison: depth 32 passes and 33 is refused.
            if (++depth > k_max_depth) return false;
        } else if (c == '}' || c == ']')
            --depth;
        else if (c == ':' || c == ',') {
            if (++members > k_max_members) return false;
        }
    }
    return true;
}

// True for empty text too, as the loop then has nothing to object to.
bool is_blank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return false;
    return true;
}

bool path_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string dated_name(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".unreadable-" + stamp;
    std::string name = base;
    // The first copy takes the plain stamp; another one within the same second gets -2, then -3,
    // so an earlier copy's name is not reused.
    for (int i = 2; path_exists(name); ++i) name = base + "-" + std::to_string(i);
    return name;
}

// A state flag read from a file: booleans stay, numbers count as set when non-zero, the rest takes the
// default.
Json state_flag(const Json& saved, const Json& fallback) {
    // With a fallback of false: true stays true, 2 becomes true, 0 becomes false, and the string
    // "yes" gives false. The result is a boolean whenever the fallback is one, which state_of
    // relies on for its get<bool>().
    if (saved.is_boolean()) return saved;
    if (saved.is_number()) return saved.get<double>() != 0.0;
    return fallback;
}

bool state_of(const Json& item, const char* name) {
    auto it = item.find(name);
    return it != item.end() && state_flag(*it, false).get<bool>();
}

}  // namespace

SaveFile::SaveFile(GlobalState& g, std::string pass_phrase) : g_(g), container_(std::move(pass_phrase)) {}

// Built from SAVE_PATH at each call, so it follows a changed path.
std::string SaveFile::backup_path() const {
    return g_.SAVE_PATH + ".bak";
}

// The switch has no default, so a compiler can warn when a new state lacks its text; the last
// return serves only values outside the enum.
const char* SaveFile::describe(FileState state) {
    switch (state) {
        case FileState::NotTried:
            return "not tried";
        case FileState::Missing:
            return "missing";
        case FileState::Empty:
            return "empty";
        case FileState::Ok:
            return "readable";
        case FileState::Damaged:
            return "damaged or cut short";
        case FileState::WrongPassPhrase:
            return "sealed with another pass phrase";
        case FileState::Unsupported:
            return "sealed by a newer container version";
        case FileState::NotJson:
            return "not a JSON object";
        case FileState::Unreadable:
            return "unreadable";
        case FileState::NotRegular:
            return "not a regular file";
        case FileState::TooLarge:
            return "larger than any save";
    }
    return "unknown";
}

bool SaveFile::parse_text(std::string_view text, Json& out) {
    if (text.size() > k_max_text || !structure_is_sane(text)) return false;
    // The final false turns exceptions off: malformed text comes back as a discarded value. `out`
    // is assigned only after both checks, so a failed call leaves it as it was.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    out = std::move(parsed);
    return true;
}

// The checks parse_text makes before parsing, without the parse itself. That is enough for
// save_specif, whose text comes straight from dump and is already valid JSON.
bool SaveFile::fits_reader(std::string_view text) {
    return text.size() <= k_max_text && structure_is_sane(text);
}

SaveFile::ReadResult SaveFile::read_file(const std::string& path, SaveContainer& container, bool log_opened) {
    ReadResult r;
    engine::Storage::ReadResult file = engine::Storage::read_regular(path, k_max_file);
    switch (file.status) {
        case engine::Storage::ReadStatus::Ok:
            break;
        case engine::Storage::ReadStatus::Missing:
            // A fresh ReadResult already says Missing, so nothing needs to be set.
            return r;
        case engine::Storage::ReadStatus::NotRegular:
            r.state = FileState::NotRegular;
            return r;
        case engine::Storage::ReadStatus::TooLarge:
            r.state = FileState::TooLarge;
            return r;
        case engine::Storage::ReadStatus::Unreadable:
            r.state = FileState::Unreadable;
            return r;
    }
    return read_bytes(std::move(file.data), container, log_opened);
}

SaveFile::ReadResult SaveFile::read_bytes(std::string bytes, SaveContainer& container, bool log_opened) {
    ReadResult r;
    if (log_opened) engine::log_line("Opened as normal");
    std::string text;
    // The first byte alone picks the sealed path. A JSON object cannot begin with G, so a plain
    // save is not mistaken for a sealed one.
    if (!bytes.empty() && bytes[0] == 'G') {
        r.sealed = true;
        if (log_opened) engine::log_line("Opened as encrypted");
        SaveContainer::Opened opened = container.open(bytes);
        switch (opened.status) {
            case SaveContainer::Status::Ok:
                text = std::move(opened.plain);
                break;
            case SaveContainer::Status::WrongPassPhrase:
                r.state = FileState::WrongPassPhrase;
                return r;
            case SaveContainer::Status::Unsupported:
                r.state = FileState::Unsupported;
                return r;
            // The first byte promised a sealed file, so bytes the container does not recognise
            // count as damage and not as plain text.
            case SaveContainer::Status::NotSealed:
            case SaveContainer::Status::Damaged:
                r.state = FileState::Damaged;
                return r;
        }
    } else {
        text = std::move(bytes);
    }
    // Checked before the parse, which would report NotJson; that state is worth keeping aside,
    // while Empty is not. Text from a sealed file passes the same check.
    if (is_blank(text)) {
        r.state = FileState::Empty;
        return r;
    }
    r.state = parse_text(text, r.value) ? FileState::Ok : FileState::NotJson;
    return r;
}

// Written as a list of exclusions, so a state added to FileState later counts as worth keeping
// until it is named here.
bool SaveFile::worth_keeping(FileState state) {
    // Nothing is lost with a missing or empty file, and a FIFO or a folder holds no save to keep.
    return state != FileState::Missing && state != FileState::Empty && state != FileState::NotRegular &&
           state != FileState::NotTried && state != FileState::Ok;
}

// A hard link is a second name for the same data, so the save must be replaced by a new file under
// its name; rewriting it in place would change the dated copy as well.
std::string SaveFile::keep_aside_as_dated(const std::string& path, bool hard_link) {
    const std::string aside = dated_name(path);
    // The unreadable file stays where it is until a good write replaces it; the dated copy is the keeper.
    // Without hard links (FAT storage) the copy is whole, however large the file.
    const bool linked = hard_link && ::link(path.c_str(), aside.c_str()) == 0;
    // The copy runs when links are turned off and also when link() fails. An empty result means
    // that neither way worked.
    if (!linked && !DurableWriter::copy_file(path, aside)) return {};
    return aside;
}

// Callers must act on an empty result: for the main file it leads to pending_aside_, for the
// backup to keep_backup_untouched_.
std::string SaveFile::keep_aside(const std::string& path) {
    const std::string aside =
        keep_aside_hook ? keep_aside_hook(path) : keep_aside_as_dated(path, use_hard_links);
    if (aside.empty()) {
        engine::log_line("The unreadable save file " + path +
                         " could not be kept aside; it is not overwritten");
        return {};
    }
    engine::log_line("The unreadable save file was kept aside as " + aside);
    return aside;
}

void SaveFile::keep_aside_unreadable_backup() {
    // The next write turns the good main file into the backup: an unreadable backup must be out of the way.
    ReadResult backup = read(backup_path(), false);
    // A good, empty or missing backup ends here, and last_load_.backup stays NotTried.
    if (!worth_keeping(backup.state)) return;
    engine::log_line(std::string("The backup save file is ") + describe(backup.state));
    last_load_.backup = backup.state;
    last_load_.backup_kept_aside = keep_aside(backup_path());
    if (last_load_.backup_kept_aside.empty()) keep_backup_untouched_ = true;
}

// Fills CURR_SAVE in either case, with the backup's values or the defaults. `main_state` only
// shapes the log lines.
void SaveFile::take_backup(FileState main_state) {
    ReadResult backup = read(backup_path(), false);
    last_load_.backup = backup.state;
    if (backup.state == FileState::Ok) {
        engine::log_line(std::string("Opened the backup save file (the save file is ") +
                         describe(main_state) + ")");
        g_.CURR_SAVE = std::move(backup.value);
        last_load_.source = LoadOutcome::Source::Backup;
        return;
    }
    if (backup.state != FileState::Missing) {
        engine::log_line(std::string("The backup save file is ") + describe(backup.state));
        if (worth_keeping(backup.state)) {
            // The next writes turn the main file into the backup: the unreadable one must be out of the way.
            last_load_.backup_kept_aside = keep_aside(backup_path());
            if (last_load_.backup_kept_aside.empty()) keep_backup_untouched_ = true;
        }
    }
    // A first start (no file at all) is no trouble worth a line.
    if (main_state != FileState::Missing || backup.state != FileState::Missing)
        engine::log_line("Starting from the default save");
    // The source needs no change here: loading() has reset last_load_, and its source starts as
    // Defaults.
    g_.CURR_SAVE = g_.DEFAULT_SAVE;
}

void SaveFile::loading() {
    engine::log_line("Loading data...");
    // Outcome and flags start afresh, so a second load is not held back by what the first one
    // found.
    last_load_ = LoadOutcome{};
    pending_aside_.clear();
    skip_backup_ = false;
    keep_backup_untouched_ = false;

    ReadResult main = read(g_.SAVE_PATH, true);
    last_load_.main = main.state;
    last_load_.main_sealed = main.sealed;
    if (main.state == FileState::Ok) {
        g_.CURR_SAVE = std::move(main.value);
        last_load_.source = LoadOutcome::Source::Run;
        // Has to come before take_read_values, which ends in a write that would turn the main file
        // into the backup.
        keep_aside_unreadable_backup();
    } else {
        if (main.state != FileState::Missing) {
            engine::log_line(std::string("The save file is ") + describe(main.state));
            // Its bytes may still hold the player's progress: keep them, and never let them become the
            // backup.
            skip_backup_ = true;
            if (worth_keeping(main.state)) {
                last_load_.kept_aside = keep_aside(g_.SAVE_PATH);
                // The write is held until this succeeds: save_specif tries again at each call and
                // writes nothing while it fails.
                if (last_load_.kept_aside.empty()) pending_aside_ = g_.SAVE_PATH;
            }
        }
        // A missing main file with a good backup beside it is a save that can still be recovered.
        take_backup(main.state);
    }

    take_read_values();
}

bool SaveFile::import_file(std::string bytes, std::string& why) {
    ReadResult imported;
    // Assumed too large until the size check passes, so oversized bytes are refused without being
    // opened or parsed.
    imported.state = FileState::TooLarge;
    if (bytes.size() <= k_max_file) imported = read_bytes(std::move(bytes), container_, false);
    if (imported.state != FileState::Ok) {
        why = describe(imported.state);
        engine::log_line(std::string("The save to import is ") + why + "; the current save stays");
        return false;
    }
    engine::log_line("Importing a save");
    // Only the outcome is reset. pending_aside_, skip_backup_ and keep_backup_untouched_ keep what
    // the last load set, so the write of an import obeys the same holds.
    last_load_ = LoadOutcome{};
    last_load_.main = FileState::Ok;
    last_load_.main_sealed = imported.sealed;
    last_load_.source = LoadOutcome::Source::Run;
    g_.CURR_SAVE = std::move(imported.value);
    take_read_values();
    return true;
}

void SaveFile::take_read_values() {
    const std::size_t schema_size = g_.DEFAULT_SAVE.size();
    if (g_.CURR_SAVE.size() > schema_size) {
        for (const auto& item : g_.CURR_SAVE.items())
            if (!g_.DEFAULT_SAVE.contains(item.key())) ++last_load_.extra_keys;
        engine::log_line("The save file has " + std::to_string(last_load_.extra_keys) +
                         " keys this game does not know; they are dropped at the next write");
    }

    // Set before save_file_updating, whose closing save would otherwise be skipped as not loaded.
    loaded_ = true;
    // Set in the field and in CURR_SAVE, because save_file_updating copies the entries over the
    // fields and an old false would come back.
    g_.WAS_SAVE_FILE_ENCRYPTED = true;
    g_.CURR_SAVE["WAS_SAVE_FILE_ENCRYPTED"] = true;
    save_file_updating();
}

// Brings one catalogue up to the schema. Take an item saved with Is_Bought 1 and another property
// at 5, where the schema has false and 300: it ends with Is_Bought true and 300. Items the schema
// lacks are left alone.
void SaveFile::merge_catalogue(Json& saved, const Json& defaults) const {
    for (const auto& entry : defaults.items()) {
        const Json& default_item = entry.value();
        auto it = saved.find(entry.key());
        if (it == saved.end()) {
            saved[entry.key()] = default_item;
            continue;
        }
        if (!it->is_object()) {
            *it = default_item;
            continue;
        }
        Json& item = *it;
        for (const auto& prop : default_item.items()) {
            // Looked up afresh for each property: adding one to an ordered_json object can move
            // its elements and invalidate older iterators.
            auto p = item.find(prop.key());
            if (p == item.end())
                item[prop.key()] = prop.value();
            else if (is_state_property(prop.key()))
                *p = state_flag(*p, prop.value());
            else if (*p != prop.value())
                *p = prop.value();
        }
    }
}

void SaveFile::save_file_updating() {
    g_.WAS_SAVE_FILE_ENCRYPTED = true;
    if (!g_.CURR_SAVE.is_object()) g_.CURR_SAVE = g_.DEFAULT_SAVE;
    // Must see the save before the merge, which overwrites differing item properties with the
    // schema's.
    CatalogueCheck::report_prices(g_.CURR_SAVE, g_.DEFAULT_SAVE);
    // Adds absent keys and repairs catalogues. A plain value that is present passes untouched,
    // whatever its type, and is left to SaveValidator.
    for (const auto& entry : g_.DEFAULT_SAVE.items()) {
        auto it = g_.CURR_SAVE.find(entry.key());
        if (it == g_.CURR_SAVE.end()) {
            g_.CURR_SAVE[entry.key()] = entry.value();
        } else if (entry.value().is_object()) {
            if (it->is_object())
                merge_catalogue(*it, entry.value());
            else
                *it = entry.value();
        }
    }

    // Placed after the merge, so the catalogues are complete, and before the copy into the fields,
    // so a change made here reaches them.
    CatalogueCheck::settle_equipped(g_.CURR_SAVE, g_.DEFAULT_SAVE);

    // Rebuilt after the merge to include the added keys. A loaded file's keys keep their order and
    // added ones follow at the end; the positions given to save_specif refer to this list.
    g_.CURR_SAVE_NAMES.clear();
    g_.CURR_SAVE_NAMES.reserve(g_.CURR_SAVE.size());
    for (const auto& entry : g_.CURR_SAVE.items()) g_.CURR_SAVE_NAMES.push_back(entry.key());

    // A value outside its set (an edited or damaged save) is converted or replaced before it reaches G.
    SaveValidator::check(g_.CURR_SAVE, g_.DEFAULT_SAVE);

    // Only schema keys reach the fields: a key the schema lacks never changes the game's state.
    for (const auto& entry : g_.CURR_SAVE.items())
        if (g_.DEFAULT_SAVE.contains(entry.key())) g_.set(entry.key(), entry.value());
    // Has to follow the copy above, which would otherwise overwrite its result.
    clamp_loaded_settings(g_);

    save_all();
}

void SaveFile::save_all() {
    save_specif(0, g_.CURR_SAVE_NAMES.size());
}

// Points at the live field itself, not a copy. Null tells build_text to write the value whole, so
// a new catalogue must be named here to be reduced to its flags.
const Json* SaveFile::live_catalogue(std::string_view key) const {
    if (key == "PLAYER_SKINS_DICT") return &g_.PLAYER_SKINS_DICT;
    if (key == "PLAYER_MODS_DICT") return &g_.PLAYER_MODS_DICT;
    if (key == "PLAYER_HATS_DICT") return &g_.PLAYER_HATS_DICT;
    if (key == "MISSIONS_LIST") return &g_.MISSIONS_LIST;
    return nullptr;
}

std::string SaveFile::build_text(std::size_t first, std::size_t until) const {
    Json file = Json::object();
    // A larger `until` is cut to the list's end; an empty range gives {} and a line break.
    until = std::min(until, g_.CURR_SAVE_NAMES.size());
    for (std::size_t i = first; i < until; ++i) {
        const std::string& key = g_.CURR_SAVE_NAMES[i];
        auto def = g_.DEFAULT_SAVE.find(key);
        // Here the keys unknown to the schema drop out of the file.
        if (def == g_.DEFAULT_SAVE.end()) continue;
        const Json* live = def->is_object() ? live_catalogue(key) : nullptr;
        if (!live) {
            file[key] = g_.get(key);
            continue;
        }
        // Catalogue items go to the file as their state alone; the rest comes from the schema at load.
        const bool cosmetic =
            key.find("PLAYER") != std::string::npos && key.find("DICT") != std::string::npos;
        Json reduced = Json::object();
        if (live->is_object()) {
            for (const auto& item : live->items()) {
                if (!item.value().is_object()) continue;
                // PLAYER_SKINS_DICT contains both PLAYER and DICT, so its items keep Is_Active and
                // Is_Bought; MISSIONS_LIST contains neither, so its items keep Is_Done.
                if (cosmetic)
                    reduced[item.key()] = {{"Is_Active", state_of(item.value(), "Is_Active")},
                                           {"Is_Bought", state_of(item.value(), "Is_Bought")}};
                else
                    reduced[item.key()] = {{"Is_Done", state_of(item.value(), "Is_Done")}};
            }
        }
        file[key] = std::move(reduced);
    }
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would throw
    // in the middle of a save.
    return file.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The range is the whole content of the new file: entries outside it are not written, and a later
// load gives them their defaults.
void SaveFile::save_specif(std::size_t first, std::size_t until) {
    engine::log_line("Saving data...");
    // Cleared first, so each early return below reports a write that did not happen.
    last_write_ok_ = false;
    if (read_only) return;
    if (!loaded_) {
        engine::log_line("Saving skipped: the save has not been loaded yet");
        return;
    }
    if (!pending_aside_.empty()) {
        last_load_.kept_aside = keep_aside(pending_aside_);
        if (last_load_.kept_aside.empty()) {
            engine::log_line("Saving skipped: the unreadable save file is kept as it is");
            return;
        }
        // Cleared only once the copy exists, so later writes do not make another.
        pending_aside_.clear();
    }
    const std::string text = build_text(first, until);
    // A save the next start would refuse is no save: the previous file is worth more.
    if (!fits_reader(text)) {
        engine::log_line(
            "Saving refused: the save (" + std::to_string(text.size()) +
            " bytes) is larger or deeper than a save this game reads; the previous save file is kept");
        return;
    }
    const std::string sealed = container_.seal(text);
    if (sealed.empty()) {
        engine::log_line("Saving failed: the save could not be sealed; the previous save file is kept");
        return;
    }
    std::string error;
    // An unreadable main file must not become the backup, and an unreadable backup that could not
    // be kept aside must not be replaced. In both cases an empty path asks for a write without a
    // backup.
    const bool with_backup = !skip_backup_ && !keep_backup_untouched_;
    if (!writer_.write(g_.SAVE_PATH, with_backup ? backup_path() : std::string(), sealed, &error)) {
        engine::log_line("Saving failed (" + error + "); the previous save file is kept");
        return;
    }
    if (!writer_.last_backup_error.empty())
        engine::log_line("The backup save file could not be kept (" + writer_.last_backup_error +
                         "); the save was written without it");
    // The main file is now a good one, so the next write may turn it into the backup.
    // keep_backup_untouched_ stays set until the next load.
    skip_backup_ = false;
    last_write_ok_ = true;
}

void SaveFile::reset_all_save() {
    engine::log_line("Reseting save file to default...");
    std::array<Json, k_kept_on_reset.size()> kept;
    // Read from the live fields before save_file_updating overwrites them with the defaults.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = g_.get(k_kept_on_reset[i]);
    g_.CURR_SAVE = g_.DEFAULT_SAVE;
    // Not a key of the schema, so the copy in save_file_updating would not reset it.
    g_.CURRENT_LEVEL = 0;
    // Lets a reset write even when no load has run.
    loaded_ = true;
    save_file_updating();
    // Restored to the fields only, which is enough because build_text reads them; the second save
    // puts them in the file.
    for (std::size_t i = 0; i < kept.size(); ++i) g_.set(k_kept_on_reset[i], kept[i]);
    save_all();
    if (auto* tree = g_.get_tree()) tree->quit();
}

}  // namespace quorvel
