#pragma once
// The save machinery of G: read (main file, then backup), merge with the schema, apply, write, reset.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "state/durable_writer.hpp"
#include "state/save_container.hpp"

namespace quorvel {

class GlobalState;

/// Loads, merges, writes and resets the save for one GlobalState.
class SaveFile {
  public:
    using Json = nlohmann::ordered_json;

    /// What a file turned out to be when the save was read.
    enum class FileState {
        NotTried,         ///< not looked at
        Missing,          ///< no such file
        Empty,            ///< the file holds no text
        Ok,               ///< read and parsed
        Damaged,          ///< sealed but cut short or altered
        WrongPassPhrase,  ///< sealed under another pass phrase
        Unsupported,      ///< sealed by a container version this build does not know
        NotJson,          ///< plain text that is not a JSON object this game can take
        Unreadable,       ///< the file could not be read at all
        NotRegular,       ///< a folder, a FIFO or a device stands where the file should be
        TooLarge,         ///< far larger than any save this game writes
    };

    /// Where the last load took its values from, and what it found on the way.
    struct LoadOutcome {
        enum class Source { Defaults, Run, Backup };
        Source source = Source::Defaults;        ///< the file the values came from
        FileState main = FileState::NotTried;    ///< what the main file was
        FileState backup = FileState::NotTried;  ///< what the backup was, when it was tried
        bool main_sealed = false;                ///< the main file was in the sealed form
        std::string kept_aside;                  ///< where an unreadable main file was kept, empty for none
        std::string backup_kept_aside;           ///< where an unreadable backup was kept, empty for none
        std::size_t extra_keys = 0;  ///< top-level keys the schema lacks (dropped at the next write)
    };

    /// Largest save text taken from a file; real saves are a few kilobytes.
    static constexpr std::size_t k_max_text = 1024 * 1024;

    /// The machinery for `g`, sealing with `pass_phrase`.
    SaveFile(GlobalState& g, std::string pass_phrase);

    /// Reads the save into CURR_SAVE (or takes the defaults), then merges, applies and writes.
    void loading();
    /// Brings CURR_SAVE up to the schema, copies it into G's fields and writes the file.
    void save_file_updating();
    /// Writes the whole save from G's live fields.
    void save_all();
    /// Writes the entries at positions first to until - 1 of CURR_SAVE_NAMES.
    void save_specif(std::size_t first, std::size_t until);
    /// Takes a save file the player brought back (an exported save), read and checked as a loaded file is.
    /// A save this game can take replaces the current one (merged, applied and written, the old file kept as
    /// the backup) and true is returned; anything else changes nothing and `why` says what the file is.
    bool import_file(std::string bytes, std::string& why);
    /// Largest save file taken: the largest save text in the sealed form.
    static constexpr std::size_t k_max_file = k_max_text + SaveContainer::k_header_size + 64;
    /// Resets to the defaults keeping ten settings, writes, and quits the app.
    void reset_all_save();

    /// The file's plain content for the entries first to until - 1: one JSON line and a line break.
    std::string build_text(std::size_t first, std::size_t until) const;
    /// Parses save text into an object; false for anything that is not a sane JSON object.
    static bool parse_text(std::string_view text, Json& out);
    /// True when a save text is within what `parse_text` takes (size, depth and member count).
    static bool fits_reader(std::string_view text);

    /// Path of the backup kept beside the save.
    std::string backup_path() const;
    /// What the last load found.
    const LoadOutcome& last_load() const { return last_load_; }
    /// True when the last write reached the disk.
    bool last_write_ok() const { return last_write_ok_; }
    /// The sealed container (its key cache and salt).
    SaveContainer& container() { return container_; }
    /// The durable writer; tests set its fault hook.
    DurableWriter& writer() { return writer_; }
    /// While set, writes are skipped: a replay plays on save values that are not the player's own save.
    bool read_only = false;
    /// Test aid: false keeps unreadable files aside by copying, as on storage without hard links.
    bool use_hard_links = true;
    /// Test aid: stands in for keeping an unreadable file aside; returns the kept path, or empty for a
    /// failure (tests run as root, so permissions cannot make the real step fail).
    std::function<std::string(const std::string&)> keep_aside_hook;
    /// A short description of a file state for log lines.
    static const char* describe(FileState state);

    /// What reading one save file found, and its values when it was readable.
    struct ReadResult {
        FileState state = FileState::Missing;  ///< what the file turned out to be
        bool sealed = false;                   ///< it was in the sealed form
        Json value;                            ///< the save, when `state` is Ok
    };
    /// Reads and judges one save file, opening a sealed one with `container`.
    static ReadResult read_file(const std::string& path, SaveContainer& container, bool log_opened = false);
    /// Judges the bytes of one save file as `read_file` does.
    static ReadResult read_bytes(std::string bytes, SaveContainer& container, bool log_opened = false);
    /// True when a file in this state may hold a player's progress that must never be written over.
    static bool worth_keeping(FileState state);
    /// Keeps an unreadable file under a new dated name beside it (a hard link where allowed, else a flushed
    /// copy); the file itself stays. The dated path, or empty when it could not be kept.
    static std::string keep_aside_as_dated(const std::string& path, bool hard_link = true);

  private:
    ReadResult read(const std::string& path, bool log_opened) {
        return read_file(path, container_, log_opened);
    }
    void take_read_values();
    std::string keep_aside(const std::string& path);
    void keep_aside_unreadable_backup();
    void take_backup(FileState main_state);
    void merge_catalogue(Json& saved, const Json& defaults) const;
    const Json* live_catalogue(std::string_view key) const;

    GlobalState& g_;
    SaveContainer container_;
    DurableWriter writer_;
    LoadOutcome last_load_;
    bool loaded_ = false;       // nothing is written before a load or a reset, so no write can wipe a save
    bool skip_backup_ = false;  // the main file is unreadable: it must not replace a good backup
    bool keep_backup_untouched_ = false;  // an unreadable backup that could not be kept aside stays as it is
    std::string pending_aside_;  // an unreadable main file that still has to be kept aside before a write
    bool last_write_ok_ = false;
};

}  // namespace quorvel
