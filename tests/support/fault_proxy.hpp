#pragma once
// A fault between the game and the real board server: a small HTTP relay in the test that passes requests
// on to quorvel-board and can hold the answer back, spoil it or put an error status in its place.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

/// What the relay does to each answer.
enum class Fault {
    None,      ///< passes the server's answer on
    Hold,      ///< keeps the answer back until `release` (or 15 seconds)
    Garbage,   ///< answers 200 with text that is not JSON
    Status500  ///< answers 500 without asking the server
};

/// The relay on a free loopback port, in front of the server at `target` ("http://127.0.0.1:PORT").
class FaultProxy {
  public:
    explicit FaultProxy(std::string target) : target_(std::move(target)) {
        auto relay = [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); };
        server_.Get(".*", relay);
        server_.Post(".*", relay);
        // One request a connection, so stopping the relay never waits for an idle client to go away.
        server_.set_keep_alive_max_count(1);
        port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaultProxy() {
        release();
        server_.stop();
        thread_.join();
    }
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    /// Sets the fault for the next requests.
    void set_fault(Fault f) { fault_ = f; }
    /// Lets held answers go.
    void release() {
        {
            std::lock_guard guard(lock_);
            released_ = true;
        }
        wake_.notify_all();
    }
    /// Requests that have reached the relay so far.
    int received() const { return received_; }
    /// Requests the relay has answered so far.
    int answered() const { return answered_; }
    /// "http://127.0.0.1:PORT" of the relay.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    int port = 0;

  private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        ++received_;
        const Fault f = fault_;
        if (f == Fault::Garbage) {
            res.set_content("{\"scores\": [unfinished", "application/json");
        } else if (f == Fault::Status500) {
            res.status = 500;
            res.set_content("{\"error\": \"the server failed\"}", "application/json");
        } else {
            if (f == Fault::Hold) {
                std::unique_lock guard(lock_);
                wake_.wait_for(guard, std::chrono::seconds(15), [this] { return released_; });
            }
            forward(req, res);
        }
        ++answered_;
    }
    void forward(const httplib::Request& req, httplib::Response& res) {
        httplib::Client c(target_);
        httplib::Headers headers;
        for (const char* h : {"X-Api-Key", "X-Game-Id", "X-Game-Version"})
            if (req.has_header(h)) headers.emplace(h, req.get_header_value(h));
        std::string path = req.path;
        if (!req.params.empty()) {
            path += "?";
            for (const auto& [k, v] : req.params) path += k + "=" + v + "&";
            path.pop_back();
        }
        auto r = req.method == "POST" ? c.Post(path.c_str(), headers, req.body, "application/json")
                                      : c.Get(path.c_str(), headers);
        if (!r) {
            res.status = 502;
            return;
        }
        res.status = r->status;
        res.set_content(r->body, "application/json");
    }

    std::string target_;
    httplib::Server server_;
    std::thread thread_;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> received_{0};
    std::atomic<int> answered_{0};
    std::mutex lock_;
    std::condition_variable wake_;
    bool released_ = false;
};

}  // namespace testsupport
