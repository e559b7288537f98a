// A library preloaded into a server under test (LD_PRELOAD) that makes the files of one folder behave as a
// disk that loses power or fills up, without touching the real disk's behaviour:
//   QUORVEL_FAULTS_DIR=DIR         the folder whose files it watches (nothing happens without it)
//   QUORVEL_POWER_CUT_FILE=PATH    once PATH exists, every file of DIR is put back as it was at its last
//                                  fsync (files created since their folder's last fsync are removed) and
//                                  the process is killed at once, as a power cut would leave the disk
//   QUORVEL_DISK_FULL_FILE=PATH    while PATH exists, writes to files of DIR fail with ENOSPC
// Writes are recorded with the bytes they replaced; an fsync or fdatasync of a file forgets the records made
// before it started. The records live in memory: it is made for short tests.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using TruncateFn = int (*)(int, off_t);
using SyncFn = int (*)(int);
using CloseFn = int (*)(int);

// What one write or truncation replaced.
struct Undo {
    unsigned long serial = 0;
    std::string path;
    off_t at = 0;
    std::string old_bytes;
    off_t old_size = 0;
};

class Faults {
  public:
    static Faults& get() {
        static Faults* faults = new Faults;  // never destroyed: other libraries' destructors still write
        return *faults;
    }

    bool active() const { return !dir_.empty(); }

    void opened(int fd, const char* path, bool created) {
        if (fd < 0 || !watched(path)) return;
        std::lock_guard guard(lock_);
        paths_[fd] = path;
        if (created) created_.push_back(path);
    }
    void closed(int fd) {
        std::lock_guard guard(lock_);
        paths_.erase(fd);
    }
    bool exists_before(const char* path, int flags) const {
        struct stat st {};
        return !(flags & O_CREAT) || ::stat(path, &st) == 0;
    }

    // Runs `write` (which does the real write at `at`) with its undo record taken first.
    template <class Write>
    ssize_t write(int fd, off_t at, size_t size, Write write) {
        std::unique_lock guard(lock_);
        const auto path = paths_.find(fd);
        if (path == paths_.end()) {
            guard.unlock();
            return write();
        }
        if (disk_full()) {
            errno = ENOSPC;
            return -1;
        }
        if (at < 0) at = ::lseek(fd, 0, SEEK_CUR);
        record(fd, path->second, at, size);
        return write();
    }
    int truncate(int fd, off_t size, TruncateFn truncate) {
        std::lock_guard guard(lock_);
        const auto path = paths_.find(fd);
        if (path != paths_.end()) record(fd, path->second, size, 0);
        return truncate(fd, size);
    }
    int sync(int fd, SyncFn sync) {
        std::string path;
        unsigned long before = 0;
        {
            std::lock_guard guard(lock_);
            const auto found = paths_.find(fd);
            if (found != paths_.end()) path = found->second;
            before = serial_;
        }
        const int rc = sync(fd);
        if (rc != 0 || path.empty()) return rc;
        std::lock_guard guard(lock_);
        std::erase_if(undo_, [&](const Undo& u) { return u.path == path && u.serial <= before; });
        // A folder's fsync makes the files created in it stay.
        if (path == dir_ || path + "/" == dir_)
            std::erase_if(created_, [&](const std::string& p) { return p.rfind(dir_, 0) == 0; });
        return rc;
    }

  private:
    Faults() {
        if (const char* d = std::getenv("QUORVEL_FAULTS_DIR")) dir_ = d;
        if (const char* c = std::getenv("QUORVEL_POWER_CUT_FILE")) cut_file_ = c;
        if (const char* f = std::getenv("QUORVEL_DISK_FULL_FILE")) full_file_ = f;
        if (active() && !cut_file_.empty()) std::thread([this] { wait_for_cut(); }).detach();
    }

    bool watched(const char* path) const {
        return active() && path && std::strncmp(path, dir_.c_str(), dir_.size()) == 0;
    }
    bool disk_full() const {
        struct stat st {};
        return !full_file_.empty() && ::stat(full_file_.c_str(), &st) == 0;
    }

    void record(int fd, const std::string& path, off_t at, size_t size) {
        struct stat st {};
        ::fstat(fd, &st);
        Undo u{++serial_, path, at, {}, st.st_size};
        if (at < st.st_size) {
            u.old_bytes.resize(std::min<size_t>(size, static_cast<size_t>(st.st_size - at)));
            const ssize_t n = ::pread(fd, u.old_bytes.data(), u.old_bytes.size(), at);
            u.old_bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        }
        undo_.push_back(std::move(u));
    }

    void wait_for_cut() {
        struct stat st {};
        while (::stat(cut_file_.c_str(), &st) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Held until the end: no thread writes again.
        lock_.lock();
        // The library's own calls would wait for the lock held here: the C library's are called directly.
        const auto real_open = real<OpenFn>("open");
        const auto real_pwrite = real<PwriteFn>("pwrite");
        const auto real_truncate = real<TruncateFn>("ftruncate");
        const auto real_close = real<CloseFn>("close");
        for (auto u = undo_.rbegin(); u != undo_.rend(); ++u) {
            const int fd = real_open(u->path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) continue;
            if (!u->old_bytes.empty()) real_pwrite(fd, u->old_bytes.data(), u->old_bytes.size(), u->at);
            real_truncate(fd, u->old_size);
            real_close(fd);
        }
        for (const auto& path : created_) ::unlink(path.c_str());
        ::kill(::getpid(), SIGKILL);
    }

    std::string dir_, cut_file_, full_file_;
    std::mutex lock_;
    std::map<int, std::string> paths_;
    std::vector<Undo> undo_;
    std::vector<std::string> created_;
    unsigned long serial_ = 0;
};

int open_mode(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, int) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = open_mode(flags, args);
    va_end(args);
    static const auto real_open = real<OpenFn>("open");
    const bool existed = Faults::get().exists_before(path, flags);
    const int fd = real_open(path, flags, mode);
    Faults::get().opened(fd, path, !existed);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = open_mode(flags, args);
    va_end(args);
    static const auto real_open = real<OpenFn>("open64");
    const bool existed = Faults::get().exists_before(path, flags);
    const int fd = real_open(path, flags, mode);
    Faults::get().opened(fd, path, !existed);
    return fd;
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = open_mode(flags, args);
    va_end(args);
    static const auto real_openat = real<OpenAtFn>("openat");
    const bool existed = path[0] != '/' || Faults::get().exists_before(path, flags);
    const int fd = real_openat(dirfd, path, flags, mode);
    if (path[0] == '/') Faults::get().opened(fd, path, !existed);
    return fd;
}

int close(int fd) {
    static const auto real_close = real<CloseFn>("close");
    Faults::get().closed(fd);
    return real_close(fd);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    static const auto real_pwrite = real<PwriteFn>("pwrite");
    return Faults::get().write(fd, at, size, [&] { return real_pwrite(fd, data, size, at); });
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t at) {
    static const auto real_pwrite = real<PwriteFn>("pwrite64");
    return Faults::get().write(fd, at, size, [&] { return real_pwrite(fd, data, size, at); });
}

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real_write = real<WriteFn>("write");
    return Faults::get().write(fd, -1, size, [&] { return real_write(fd, data, size); });
}

int ftruncate(int fd, off_t size) {
    static const auto real_truncate = real<TruncateFn>("ftruncate");
    return Faults::get().truncate(fd, size, real_truncate);
}

int ftruncate64(int fd, off_t size) {
    static const auto real_truncate = real<TruncateFn>("ftruncate64");
    return Faults::get().truncate(fd, size, real_truncate);
}

int fsync(int fd) {
    static const auto real_fsync = real<SyncFn>("fsync");
    return Faults::get().sync(fd, real_fsync);
}

int fdatasync(int fd) {
    static const auto real_fdatasync = real<SyncFn>("fdatasync");
    return Faults::get().sync(fd, real_fdatasync);
}

}  // extern "C"
