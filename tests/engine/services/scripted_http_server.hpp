#pragma once
// A small HTTP server of the test's own on a free loopback port, for what no real board does: each request
// it reads is answered as the test's script says, at once, never, or one byte at a time.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// What the server does with one request.
struct ScriptedReply {
    /// The whole answer, status line first; sent at once unless `trickle`.
    std::string text;
    /// Sends the answer's head (which should promise a long body), then a space every 100 ms until the
    /// server stops.
    bool trickle = false;
};

/// Serves every connection on a thread of its own until it is destroyed; `script` sees the number of the
/// request (from 0) and its text and gives the reply.
class ScriptedHttpServer {
  public:
    using Script = std::function<ScriptedReply(int index, const std::string& request)>;

    explicit ScriptedHttpServer(Script script) : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { accept_loop(); });
    }
    ~ScriptedHttpServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    /// "http://127.0.0.1:PORT".
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    /// The requests read so far, in order.
    std::vector<std::string> requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }

    int port = 0;

  private:
    bool readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 50) > 0;
    }
    void accept_loop() {
        while (!stopping_) {
            if (!readable(listener_)) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
        }
    }
    // Reads one request (head and Content-Length body); false when the peer went away or the server stops.
    bool read_request(int fd, std::string& pending, std::string& request) {
        for (;;) {
            const size_t head_end = pending.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                size_t length = 0;
                const size_t field = pending.find("Content-Length: ");
                if (field != std::string::npos && field < head_end)
                    length = std::stoul(pending.substr(field + 16));
                if (pending.size() >= head_end + 4 + length) {
                    request = pending.substr(0, head_end + 4 + length);
                    pending.erase(0, request.size());
                    return true;
                }
            }
            if (stopping_) return false;
            if (!readable(fd)) continue;
            char buf[2048];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            pending.append(buf, static_cast<size_t>(n));
        }
    }
    void serve(int fd) {
        std::string pending, request;
        while (read_request(fd, pending, request)) {
            int index = 0;
            {
                std::lock_guard guard(lock_);
                index = static_cast<int>(requests_.size());
                requests_.push_back(request);
            }
            const ScriptedReply reply = script_(index, request);
            if (!reply.trickle) {
                if (::send(fd, reply.text.data(), reply.text.size(), MSG_NOSIGNAL) < 0) break;
                continue;
            }
            ::send(fd, reply.text.data(), reply.text.size(), MSG_NOSIGNAL);
            while (!stopping_ && ::send(fd, " ", 1, MSG_NOSIGNAL) == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            break;
        }
        ::close(fd);
    }

    Script script_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
};

/// An HTTP answer with a JSON body.
inline std::string json_reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

}  // namespace testsupport
