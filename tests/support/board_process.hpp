#pragma once
// Real servers for the leaderboard tests: our own quorvel-board and a redis-server, each started as its own
// process on a free port of the loopback address and stopped when the test ends.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// The build's board server program.
inline const char* board_binary() {
    return QUORVEL_BOARD_BINARY;
}

/// A port nobody listens on right now (bound and released at once; a later bind can still race).
inline int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

/// A child process with its standard output read through a pipe and its errors in a file.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    /// Starts the program with its arguments and extra environment entries ("NAME=value").
    bool start(const std::vector<std::string>& argv, const std::string& error_file,
               const std::vector<std::string>& environment = {}) {
        int out[2];
        if (::pipe(out) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int err = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(err, 2);
            ::close(out[0]);
            for (const auto& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        return pid_ > 0;
    }
    /// Reads the child's output until a line containing `marker` arrives (or `seconds` pass); the line.
    std::string wait_for_line(const std::string& marker, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            for (size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                if (line.find(marker) != std::string::npos) return line;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char buf[512];
                const ssize_t n = ::read(out_, buf, sizeof buf);
                if (n <= 0) return {};
                pending_.append(buf, static_cast<size_t>(n));
            }
        }
        return {};
    }
    /// Sends a signal (SIGSTOP freezes the child, SIGCONT wakes it).
    void signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }
    /// True when the child ends by itself within `seconds` (it is then reaped).
    bool exited_within(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return true;
            }
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// Waits for the child to end by itself; its exit status.
    int wait() {
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    /// Stops the child and waits for it; its exit status, or -1 when it was not running.
    int stop() {
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGCONT);
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (out_ >= 0) ::close(out_);
        out_ = -1;
        return status;
    }
    /// True while the child runs.
    bool running() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

/// A real redis-server on a free loopback port.
class RedisProcess {
  public:
    /// Starts it with its working folder `dir`, keeping nothing on disk unless `append_only` (then every
    /// write is synced to its append-only file); false when it did not come up.
    bool start(const std::string& dir, bool append_only = false) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = free_port();
            child_ = std::make_unique<ChildProcess>();
            child_->start({QUORVEL_REDIS_SERVER, "--port", std::to_string(port), "--bind", "127.0.0.1",
                           "--save", "", "--appendonly", append_only ? "yes" : "no", "--appendfsync",
                           "always", "--dir", dir, "--loglevel", "warning"},
                          dir + "/redis.log");
            if (wait_ready()) return true;
            child_->stop();
        }
        return false;
    }
    /// "127.0.0.1:PORT".
    std::string address() const { return "127.0.0.1:" + std::to_string(port); }
    /// The process, to freeze or stop it.
    ChildProcess& process() { return *child_; }

    int port = 0;

  private:
    bool wait_ready() const {
        for (int i = 0; i < 100; ++i) {
            if (ping()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool ping() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                  ::write(fd, "PING\r\n", 6) == 6;
        char buf[16] = {};
        ok = ok && ::read(fd, buf, sizeof buf - 1) > 0 && std::string(buf).rfind("+PONG", 0) == 0;
        ::close(fd);
        return ok;
    }

    std::unique_ptr<ChildProcess> child_;
};

/// Our board server as its own process on a free port (it picks one and prints it).
class BoardProcess {
  public:
    /// Starts quorvel-board with these arguments (the port is added), behind a launcher such as taskset
    /// when one is given; false when it did not come up.
    bool start(const std::string& dir, const std::vector<std::string>& args,
               const std::vector<std::string>& environment = {},
               const std::vector<std::string>& launcher = {}) {
        log_file = dir + "/board.log";
        std::vector<std::string> argv = launcher;
        argv.insert(argv.end(), {board_binary(), "--host", "127.0.0.1", "--port", "0"});
        argv.insert(argv.end(), args.begin(), args.end());
        if (!child_.start(argv, log_file, environment)) return false;
        const std::string line = child_.wait_for_line("listening on");
        const size_t colon = line.rfind(':', line.find(" ("));
        if (line.empty() || colon == std::string::npos) return false;
        port = std::stoi(line.substr(colon + 1));
        return port > 0;
    }
    /// The server's log so far, one entry per line.
    std::vector<std::string> log_lines() const {
        std::ifstream in(log_file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    /// "http://127.0.0.1:PORT".
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    /// The process, to stop it.
    ChildProcess& process() { return child_; }

    int port = 0;
    std::string log_file;

  private:
    ChildProcess child_;
};

}  // namespace testsupport
