#pragma once
// How long and how large a client's requests may be.

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace board {

/// The time and size limits of a connection.
struct ConnectionLimits {
    /// Waiting for the first byte of the next request.
    std::chrono::milliseconds idle{60'000};
    /// From the first byte of a request to the end of its header.
    std::chrono::milliseconds header{10'000};
    /// From the end of the header to the end of the body.
    std::chrono::milliseconds body{10'000};
    /// Writing one answer.
    std::chrono::milliseconds write{10'000};
    /// Largest request header, in bytes.
    std::uint32_t header_bytes = 8192;
    /// Longest request target (path and query), in bytes.
    size_t target_bytes = 2048;
};

}  // namespace board
