#pragma once
// Files in the user data directory: plain text, existence, listing and durable atomic replace.

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The user data directory and the file operations the game needs in it.
class Storage {
public:
    /// The process-wide storage.
    static Storage& get();
    /// Sets the user data directory (created when missing); empty picks SDL's per-user preference path.
    bool set_user_dir(const std::string& dir);
    /// The user data directory, ending without a slash.
    const std::string& user_dir() const { return user_dir_; }
    /// Full path of a name inside the user data directory.
    std::string user_path(const std::string& name) const;

    /// Reads a whole file; empty when it cannot be read.
    static std::optional<std::string> read_file(const std::string& path);
    /// Writes a file durably: temporary file in the same folder, flush, rename over the old one, flush the folder.
    /// Returns false (and leaves the old file intact) on any failure.
    static bool write_file_atomic(const std::string& path, const std::string& data);
    /// True when the path exists.
    static bool exists(const std::string& path);
    /// Names (not paths) of the entries of a folder, sorted; empty when it cannot be read.
    static std::vector<std::string> list_dir(const std::string& path);
    /// Renames a file; false on failure.
    static bool rename(const std::string& from, const std::string& to);
    /// Copies a file durably (through `write_file_atomic`); false on failure.
    static bool copy_file(const std::string& from, const std::string& to);
    /// Removes a file; false when it could not be removed.
    static bool remove(const std::string& path);

private:
    std::string user_dir_;
};

}  // namespace engine
