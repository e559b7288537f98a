#pragma once
// Files in the user data directory: plain text, existence, listing and durable atomic replace.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The user data directory and the file operations the game needs in it.
class Storage {
  public:
    /// The process-wide storage.
    static Storage& get();
    /// Sets the user data directory (created when missing); empty picks the user's own folder. False when
    /// it cannot be used, or when no folder of the user's own can be found (`user_dir` is then empty).
    bool set_user_dir(const std::string& dir);
    /// The user's own data folder: SDL's per-user preference path, or below the home that the password
    /// database names when HOME is unset or unusable; empty when there is none.
    static std::string own_data_folder();
    /// The user data directory, ending without a slash.
    const std::string& user_dir() const { return user_dir_; }
    /// Full path of a name inside the user data directory.
    std::string user_path(const std::string& name) const;

    /// What a bounded read of a file found.
    enum class ReadStatus {
        Ok,          ///< read whole; the bytes are in `data`
        Missing,     ///< no such file
        NotRegular,  ///< a folder, a FIFO, a device or a socket: never opened
        TooLarge,    ///< longer than the limit; `data` holds the first `limit` bytes
        Unreadable,  ///< it exists but cannot be read
    };
    /// The result of `read_regular`.
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;  ///< what was found
        std::string data;                         ///< the bytes read
    };
    /// Reads a regular file (through symbolic links) of at most `limit` bytes; never blocks on a FIFO.
    static ReadResult read_regular(const std::string& path, std::size_t limit);
    /// A short description of a read status for messages.
    static const char* describe(ReadStatus status);
    /// Writes `data` into a regular file, created when missing and written through a symbolic link;
    /// refuses folders, FIFOs and devices. False, with the reason in `error`, when it was not written.
    static bool write_regular(const std::string& path, const std::string& data, std::string* error = nullptr);
    /// Why `write_regular` would refuse the path before trying (not a regular file, no such folder);
    /// empty when it may be written.
    static std::string check_writable(const std::string& path);

    /// Takes the lock that keeps a second game off the user data directory; false when another process
    /// holds it. The lock lasts until the process ends or another folder is locked.
    bool lock_user_dir();
    /// Name of the lock file inside a data directory.
    static constexpr const char* k_lock_name = "quorvel.lock";
    /// Takes the data-directory lock of `dir` for this process; false when another process holds it.
    /// Returns the descriptor to keep through `fd` (close it to release); `create` makes the lock file
    /// when there is none (a folder without one has no game running on it).
    static bool try_lock_dir(const std::string& dir, int& fd, bool create = true);

    /// Reads a whole file; empty when it cannot be read.
    static std::optional<std::string> read_file(const std::string& path);
    /// Writes a file durably: temporary file in the same folder, flush, rename over the old one, flush the
    /// folder. Returns false (and leaves the old file intact) on any failure.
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
    void release_lock();

    std::string user_dir_;
    std::string locked_dir_;  // the folder `lock_fd_` guards
    int lock_fd_ = -1;
};

}  // namespace engine
