#pragma once
// The server's open connections, so that their number stays under a cap: when a new one would pass it, the
// connection that has waited longest for its next request is closed to make room.

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "board_metrics.hpp"

namespace board {

class HttpConnection;

/// Every open connection and the idle ones in the order they fell idle. Used from the network thread only.
class ConnectionTable {
  public:
    /// A table for at most `limit` connections, counted in `metrics`.
    ConnectionTable(size_t limit, BoardMetrics& metrics) : limit_(limit), metrics_(metrics) {}
    /// Makes room for one more connection, closing the longest idle one when the table is full; false when
    /// every open connection is busy.
    bool make_room();
    /// Adds a new connection.
    void opened(const std::shared_ptr<HttpConnection>& connection);
    /// Forgets a connection that has closed.
    void closed(const HttpConnection& connection);
    /// Notes that a connection waits for its next request.
    void idle(const std::shared_ptr<HttpConnection>& connection);
    /// Notes that a connection has begun a request.
    void busy(const HttpConnection& connection);
    /// Closes every idle connection (at shutdown).
    void close_idle();
    /// Closes every connection.
    void close_all();
    /// Connections open now.
    size_t size() const { return entries_.size(); }

  private:
    using IdleList = std::list<std::weak_ptr<HttpConnection>>;
    struct Entry {
        std::weak_ptr<HttpConnection> connection;
        IdleList::iterator idle_at;
        bool is_idle = false;
    };

    size_t limit_;
    BoardMetrics& metrics_;
    IdleList idle_;
    std::unordered_map<const HttpConnection*, Entry> entries_;
};

}  // namespace board
