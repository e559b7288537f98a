#include "state/durable_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool write_all(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path names once its symbolic links are followed (also a link to a file not made yet), so a
// save kept behind a link is replaced where it lives and the link stays a link. Only a regular file or a
// free name is followed to: a link to a device or a folder is replaced itself, never what it points at.
std::string through_links(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) return at;  // a free name: the link's file is made there
        if (S_ISREG(st.st_mode)) return at;
        if (!S_ISLNK(st.st_mode)) return path;
        char buf[4096];
        const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
        if (n <= 0) return path;
        std::string next(buf, static_cast<std::size_t>(n));
        at = next.front() == '/' ? next : folder_of(at) + "/" + next;
    }
    return path;
}

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

// Used where hard links are not available.
bool DurableWriter::copy_file(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!write_all(out, buf, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
    ::close(in);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

const char* DurableWriter::step_name(Step step) {
    switch (step) {
        case Step::CreateTemp:
            return "create the temporary file";
        case Step::WriteTemp:
            return "write the temporary file";
        case Step::FlushTemp:
            return "flush the temporary file";
        case Step::Backup:
            return "keep the backup";
        case Step::Replace:
            return "replace the file";
        case Step::FlushFolder:
            return "flush the folder";
    }
    return "write";
}

bool DurableWriter::keep_backup(const std::string& path, const std::string& backup_path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return true;  // nothing to keep yet
    const std::string staged = backup_path + ".tmp";
    ::unlink(staged.c_str());
    // A hard link costs nothing and is as durable as the file; a copy is the fallback.
    if (::link(path.c_str(), staged.c_str()) != 0 && !copy_file(path, staged)) return false;
    if (::rename(staged.c_str(), backup_path.c_str()) != 0) {
        int saved = errno;
        ::unlink(staged.c_str());
        errno = saved;
        return false;
    }
    return true;
}

bool DurableWriter::write(const std::string& link_or_path, const std::string& backup_path,
                          std::string_view data, std::string* error) {
    const std::string path = through_links(link_or_path);
    const std::string temp = temp_path(path);
    last_backup_error.clear();
    auto interrupted = [&](Step step) {
        if (error) *error = std::string("interrupted before the step: ") + step_name(step);
        return false;
    };
    // A simulated failure takes the same road as a real one: the errno a full or read-only disk gives.
    auto simulated = [&](Step step) {
        Fault f = ask(step);
        if (f == Fault::Fail) errno = step == Step::CreateTemp ? EROFS : ENOSPC;
        return f;
    };

    Fault f = simulated(Step::CreateTemp);
    if (f == Fault::Crash) return interrupted(Step::CreateTemp);
    int fd = f == Fault::Fail ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(error, "cannot " + std::string(step_name(Step::CreateTemp)));

    auto abandon = [&](Step step) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, "cannot " + std::string(step_name(step)));
    };

    f = simulated(Step::WriteTemp);
    if (f == Fault::Crash) {
        write_all(fd, data.data(), data.size() / 2);
        ::close(fd);
        return interrupted(Step::WriteTemp);
    }
    if (f == Fault::Fail || !write_all(fd, data.data(), data.size())) return abandon(Step::WriteTemp);

    f = simulated(Step::FlushTemp);
    if (f == Fault::Crash) {
        ::close(fd);
        return interrupted(Step::FlushTemp);
    }
    if (f == Fault::Fail || ::fsync(fd) != 0) return abandon(Step::FlushTemp);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(Step::FlushTemp);

    if (!backup_path.empty()) {
        f = simulated(Step::Backup);
        if (f == Fault::Crash) return interrupted(Step::Backup);
        // The backup is a safety net: something in its way (a folder, a full disk) must not stop every save.
        if (f == Fault::Fail || !keep_backup(path, backup_path))
            last_backup_error =
                std::string("cannot ") + step_name(Step::Backup) + ": " + std::strerror(errno);
    }

    f = simulated(Step::Replace);
    if (f == Fault::Crash) return interrupted(Step::Replace);
    if (f == Fault::Fail || ::rename(temp.c_str(), path.c_str()) != 0) return abandon(Step::Replace);

    f = simulated(Step::FlushFolder);
    if (f == Fault::Crash) return interrupted(Step::FlushFolder);
    // The new file is in place; a folder that cannot be flushed only weakens durability, so it is no failure.
    int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace quorvel
