// The board server holding 10,000 idle connections and 1,000 that send their header a line a second, while
// a fresh client opens a connection of its own for each /v1/health: the latencies of those checks. A timed
// program: it starts the server on the loopback address, loads it for a few seconds and stops by itself.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/board_process.hpp"
#include "support/headless_test_support.hpp"

namespace {

constexpr int k_idle = 10'000;
constexpr int k_slow = 1'000;
constexpr int k_checks = 1'000;
// Connections opened before a short pause, so the listening queue never overflows.
constexpr int k_burst = 500;

int open_connection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// One /v1/health on a new connection; its time in milliseconds, or -1 when it failed.
double fresh_health(int port) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = open_connection(port);
    if (fd < 0) return -1;
    const std::string request = "GET /v1/health HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n";
    std::string answer;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) > 0) {
        char buf[1024];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (answer.rfind("HTTP/1.1 200", 0) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < static_cast<rlim_t>(k_idle + k_slow + 100)) {
        std::fprintf(stderr, "the open-files limit (%llu) is below %d\n",
                     static_cast<unsigned long long>(files.rlim_cur), k_idle + k_slow + 100);
        return 1;
    }
    const std::string dir = testsupport::make_scratch_dir("quorvel-bench-connections");
    testsupport::BoardProcess server;
    if (!server.start(dir, {"--db", dir + "/scores.sqlite", "--max-connections", "16000"},
                      {"QUORVEL_BOARD_API_KEY=BenchKey0123456789abcdefghijklmnopqrstu"})) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    std::vector<int> idle, slow;
    for (int i = 0; i < k_idle + k_slow; ++i) {
        const int fd = open_connection(server.port);
        if (fd < 0) break;
        (i < k_idle ? idle : slow).push_back(fd);
        if (i % k_burst == k_burst - 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const int fd : slow) ::send(fd, "GET /v1/health HTTP/1.1\r\n", 25, MSG_NOSIGNAL);
    std::printf("held open: %zu idle, %zu slow-header connections\n", idle.size(), slow.size());

    std::vector<double> times;
    int failed = 0;
    auto next_line = std::chrono::steady_clock::now();
    for (int i = 0; i < k_checks; ++i) {
        if (std::chrono::steady_clock::now() >= next_line) {
            for (const int fd : slow) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
            next_line += std::chrono::seconds(1);
        }
        const double ms = fresh_health(server.port);
        if (ms < 0) {
            ++failed;
        } else {
            times.push_back(ms);
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times.empty() ? 0.0 : times[static_cast<size_t>(q * (times.size() - 1))];
    };
    std::printf("fresh /v1/health x%zu: p50 %.2f ms, p99 %.2f ms, max %.2f ms, failed %d\n", times.size(),
                at(0.5), at(0.99), times.empty() ? 0.0 : times.back(), failed);
    for (const int fd : idle) ::close(fd);
    for (const int fd : slow) ::close(fd);
    server.process().stop();
    testsupport::remove_scratch_dir(dir);
    return failed == 0 ? 0 : 1;
}
