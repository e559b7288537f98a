#pragma once
// A bounded single-producer single-consumer queue that never blocks or allocates after construction.

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine {

/// A fixed-size ring of trivially copyable items: one thread pushes, one other thread pops, neither waits.
template <class T, std::size_t N>
class SpscQueue {
    static_assert((N & (N - 1)) == 0, "the capacity must be a power of two");

  public:
    /// Adds an item; false when the queue is full (the item is not added).
    bool push(const T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= N) return false;
        items_[head & (N - 1)] = item;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    /// Takes the oldest item, or nothing when the queue is empty.
    std::optional<T> pop() {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
        T item = items_[tail & (N - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return item;
    }

    /// True when nothing waits; only a hint while the other thread works.
    bool empty() const {
        return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire);
    }

  private:
    std::array<T, N> items_{};
    // Apart on their own cache lines so the two threads do not fight over one line.
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace engine
