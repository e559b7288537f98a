/*
 * Keeps two linked views of the open connections: a map of them all and a list of the idle ones,
 * oldest first. Each map entry holds its place in the list, so a connection leaves it without a
 * search. Both hold weak pointers, so the table keeps no connection alive.
 */
#include "connection_table.hpp"

#include <vector>

#include "http_connection.hpp"

namespace board {

bool ConnectionTable::make_room() {
    if (entries_.size() < limit_) return true;
    while (!idle_.empty()) {
        const auto oldest = idle_.front().lock();
        if (!oldest) {
            idle_.pop_front();
            continue;
        }
        metrics_.connection_evicted();
        // close calls back into closed, which removes the connection from both the list and the
        // map; that is what moves this loop on.
        oldest->close();
        if (entries_.size() < limit_) return true;
    }
    return false;
}

void ConnectionTable::opened(const std::shared_ptr<HttpConnection>& connection) {
    entries_[connection.get()] = {connection, idle_.end(), false};
    metrics_.connection_opened();
}

void ConnectionTable::closed(const HttpConnection& connection) {
    // Has to come before the erase, since the entry holds the iterator needed to leave the idle
    // list.
    busy(connection);
    if (entries_.erase(&connection) > 0) metrics_.connection_closed();
}

void ConnectionTable::idle(const std::shared_ptr<HttpConnection>& connection) {
    const auto found = entries_.find(connection.get());
    if (found == entries_.end() || found->second.is_idle) return;
    found->second.idle_at = idle_.insert(idle_.end(), connection);
    found->second.is_idle = true;
}

void ConnectionTable::busy(const HttpConnection& connection) {
    const auto found = entries_.find(&connection);
    if (found == entries_.end() || !found->second.is_idle) return;
    idle_.erase(found->second.idle_at);
    found->second.is_idle = false;
}

void ConnectionTable::close_idle() {
    while (!idle_.empty()) {
        const auto oldest = idle_.front().lock();
        if (oldest) {
            oldest->close();
        } else {
            idle_.pop_front();
        }
    }
}

void ConnectionTable::close_all() {
    // Collected first because each close erases from entries_, which would invalidate the loop's
    // iterator.
    std::vector<std::shared_ptr<HttpConnection>> open;
    for (const auto& [key, entry] : entries_)
        if (auto c = entry.connection.lock()) open.push_back(std::move(c));
    for (const auto& c : open) c->close();
}

}  // namespace board
