/*
 * Picks the user data folder, keeps a second process off it with a lock file, and wraps the POSIX
 * and filesystem calls that read and write files. `set_user_dir` has to come before `user_path`
 * and `lock_user_dir`, which work on the folder it stores. There are two ways to write:
 * `write_file_atomic` swaps in a finished temporary file, while `write_regular` overwrites the
 * existing file in place and so goes through symbolic links. The lock belongs to an open
 * descriptor, so it lasts just as long as that descriptor.
 */
#include "engine/core/storage.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// `write` may take fewer bytes than asked: if 4096 of 10000 go through, the next turn sends the
// remaining 5904 from offset 4096. A signal only causes a retry; other errors leave `errno` set
// for the caller. Empty data succeeds without a call.
bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the file's own fsync does not cover it. An empty
// path, from a bare file name, means the current folder. Failure is not reported.
void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt" gives "/", since cutting at slash 0 would
// leave an empty path.
std::string folder_part(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string Storage::own_data_folder() {
    if (char* pref = SDL_GetPrefPath("Quorvel", "quorvel")) {
        std::string chosen = pref;
        SDL_free(pref);
        return chosen;
    }
    // Without a usable HOME (unset, or a folder that cannot be made), the user's own home from the
    // password database, in the same place SDL would have chosen.
    const struct passwd* user = ::getpwuid(::getuid());
    // A relative home would resolve against the working directory, so only an absolute one is
    // accepted.
    if (!user || !user->pw_dir || user->pw_dir[0] != '/') return {};
    const fs::path folder = fs::path(user->pw_dir) / ".local" / "share" / "quorvel";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder itself is tested, not the result of creating it, because it may have existed
    // already.
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0 ? folder.string()
                                                                               : std::string();
}

Storage& Storage::get() {
    static Storage storage;
    return storage;
}

// Strips trailing slashes down to a lone root: "/data//" becomes "/data" and "/" stays. A chosen
// folder that cannot be made is still stored, and only the result tells. A lock already held is
// left alone until `lock_user_dir` compares folders.
bool Storage::set_user_dir(const std::string& dir) {
    std::string chosen = dir.empty() ? own_data_folder() : dir;
    if (chosen.empty()) {
        // A shared folder such as /tmp/quorvel would mix two users' saves, and anyone could plant it first.
        user_dir_.clear();
        return false;
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    std::error_code ec;
    fs::create_directories(chosen, ec);
    user_dir_ = chosen;
    return fs::is_directory(chosen, ec);
}

std::string Storage::user_path(const std::string& name) const {
    return (fs::path(user_dir_) / name).string();
}

// Looks at the path before opening it, since merely opening a FIFO or device can block or have
// effects.
Storage::ReadResult Storage::read_regular(const std::string& path, std::size_t limit) {
    ReadResult r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is a file, so nothing can exist below it: that
        // counts as missing too.
        r.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        return r;
    }
    // Non-blocking, and checked again once open: the path may have been swapped for a FIFO meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.status = ReadStatus::Unreadable;
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = ReadStatus::NotRegular;
        return r;
    }
    r.status = ReadStatus::Ok;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadStatus::Unreadable;
            break;
        }
        if (n == 0) break;
        // Cannot wrap below zero, as `data` never outgrows `limit`. With a limit of 20000 and
        // 16384 bytes read, room is 3616; a next read of 4000 keeps 3616 and reports TooLarge. A
        // file of exactly `limit` bytes ends with a read of 0 and stays Ok.
        const std::size_t room = limit - r.data.size();
        if (static_cast<std::size_t>(n) > room) {
            r.data.append(buf, room);
            r.status = ReadStatus::TooLarge;
            break;
        }
        r.data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r;
}

const char* Storage::describe(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok:
            return "read";
        case ReadStatus::Missing:
            return "no such file";
        case ReadStatus::NotRegular:
            return "not a regular file";
        case ReadStatus::TooLarge:
            return "too large";
        case ReadStatus::Unreadable:
            return "cannot be read";
    }
    // Reached only by a value outside the enum.
    return "cannot be read";
}

// The answers are phrases meant to follow the path in a message. Permissions are not looked at
// here; the open in `write_regular` finds those out.
std::string Storage::check_writable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "is a folder";
        if (!S_ISREG(st.st_mode)) return "is not a regular file";
        return {};
    }
    // A symbolic link to a file not made yet is written through like any other; the open tells whether
    // its folder exists.
    if (::lstat(path.c_str(), &st) == 0) return {};
    const std::string folder = folder_part(path);
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "has no such folder";
    return {};
}

// The order matters: check, open without truncating, check the open descriptor, and only then
// empty it. Once truncated the old content is gone, so a later failure can leave a partial file;
// use `write_file_atomic` where the old one must survive.
bool Storage::write_regular(const std::string& path, const std::string& data, std::string* error) {
    auto failed = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (std::string why = check_writable(path); !why.empty()) return failed(why);
    // Opened without truncating or blocking, so nothing happens to what turns out not to be a regular file.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return failed(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed("is not a regular file");
    }
    if (::ftruncate(fd, 0) != 0 || !write_all(fd, data)) {
        // `close` may overwrite `errno`, so the reason is saved first.
        const int saved = errno;
        ::close(fd);
        return failed(std::strerror(saved));
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return failed(std::strerror(errno));
    return true;
}

// True with `fd` >= 0 means locked; true with `fd` -1 means that no lock could be taken but nobody
// was found holding one; false means it is held. The file's presence alone says nothing, as it
// stays behind after release.
bool Storage::try_lock_dir(const std::string& dir, int& fd, bool create) {
    const std::string path = (fs::path(dir) / k_lock_name).string();
    fd = ::open(path.c_str(), O_RDWR | (create ? O_CREAT : 0) | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A folder where the lock cannot even be made is reported by the writes that follow, not here.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    // Only EWOULDBLOCK means that someone else has the lock; other errors, such as a file system
    // without locking, do not count as held.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
    return !held;
}

// The earlier lock is given up before the new one is tried, so after a false result no folder is
// locked. If no lock file could be opened, `lock_fd_` stays -1 and the next call tries again.
bool Storage::lock_user_dir() {
    if (lock_fd_ >= 0 && locked_dir_ == user_dir_) return true;
    // The lock held is an earlier folder's: this one is not guarded by it.
    release_lock();
    if (!try_lock_dir(user_dir_, lock_fd_)) return false;
    locked_dir_ = user_dir_;
    return true;
}

void Storage::release_lock() {
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
    locked_dir_.clear();
}

// An empty file gives an empty string, not nullopt: copying no characters marks only `ss` as
// failed, which is not tested.
std::optional<std::string> Storage::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// The data is flushed before the rename, or a crash could leave the new name on incomplete
// content. The temporary file sits beside the target because a rename cannot cross file systems.
bool Storage::write_file_atomic(const std::string& path, const std::string& data) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    // `close` stands first so that it runs even when writing failed; swapping the operands would
    // leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    sync_folder(folder);
    return true;
}

bool Storage::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Directory order is unspecified, hence the sort. An error partway ends the loop and keeps the
// names found so far.
std::vector<std::string> Storage::list_dir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An existing file at `to` is replaced.
bool Storage::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool Storage::copy_file(const std::string& from, const std::string& to) {
    auto data = read_file(from);
    return data && write_file_atomic(to, *data);
}

// Also false when nothing was there to remove.
bool Storage::remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

}  // namespace engine
