#include "engine/core/storage.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Storage& Storage::get() {
    static Storage storage;
    return storage;
}

bool Storage::set_user_dir(const std::string& dir) {
    std::string chosen = dir;
    if (chosen.empty()) {
        char* pref = SDL_GetPrefPath("Quorvel", "quorvel");
        if (pref) {
            chosen = pref;
            SDL_free(pref);
        } else {
            chosen = (fs::temp_directory_path() / "quorvel").string();
        }
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    std::error_code ec;
    fs::create_directories(chosen, ec);
    user_dir_ = chosen;
    return fs::is_directory(chosen, ec);
}

std::string Storage::user_path(const std::string& name) const { return (fs::path(user_dir_) / name).string(); }

std::optional<std::string> Storage::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Storage::write_file_atomic(const std::string& path, const std::string& data) {
    fs::path target(path);
    fs::path folder = target.parent_path();
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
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

std::vector<std::string> Storage::list_dir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Storage::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool Storage::copy_file(const std::string& from, const std::string& to) {
    auto data = read_file(from);
    return data && write_file_atomic(to, *data);
}

bool Storage::remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

}  // namespace engine
